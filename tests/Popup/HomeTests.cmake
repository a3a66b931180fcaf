# The home side's tests: the home screen and its road, the top bar, gems and hearts, in the
# game's own scene on the scene rig.
boltwise_test(popup_home_tests
    SOURCES HomeScreenTest.cpp GemsHeartsTest.cpp
    LIBS boltwise_popup boltwise_game boltwise_test_rig)
target_compile_definitions(popup_home_tests PRIVATE
    BOLTWISE_RESOURCES_DIR="${PROJECT_SOURCE_DIR}/resources")
