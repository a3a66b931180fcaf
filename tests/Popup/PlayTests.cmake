# The play side's tests: the screen manager, the play screen, the end of a level, settings,
# late ad rewards and the small components, in the game's own scene on the scene rig.
boltwise_test(popup_play_tests
    SOURCES ScreenManagerTest.cpp PlayScreenTest.cpp EndOfLevelTest.cpp RewardsTest.cpp
            LateRevivalTest.cpp ComponentsTest.cpp LevelClockTest.cpp
    LIBS boltwise_popup boltwise_game boltwise_test_rig)
target_compile_definitions(popup_play_tests PRIVATE
    BOLTWISE_RESOURCES_DIR="${PROJECT_SOURCE_DIR}/resources")
