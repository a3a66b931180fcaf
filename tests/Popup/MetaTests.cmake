# The meta-game popups' tests: boltwise_test(popup_meta_tests SOURCES ... LIBS boltwise_popup)
