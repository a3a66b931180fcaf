# The home side's tests: boltwise_test(popup_home_tests SOURCES ... LIBS boltwise_popup)
boltwise_test(popup_home_tests
    SOURCES HomeScreenTest.cpp GemsHeartsTest.cpp
    LIBS boltwise_popup boltwise_game)
target_compile_definitions(popup_home_tests PRIVATE
    BOLTWISE_RESOURCES_DIR="${PROJECT_SOURCE_DIR}/resources")
