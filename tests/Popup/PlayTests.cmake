# The play side's tests: boltwise_test(popup_play_tests SOURCES ... LIBS boltwise_popup)
