# The home side's tests: boltwise_test(popup_home_tests SOURCES ... LIBS boltwise_popup)
