# The play side's tests: the screen manager, the play screen, the end of a level, settings and
# the small components, over the real board on a world of fakes.
boltwise_test(popup_play_tests
    SOURCES ScreenManagerTest.cpp PlayScreenTest.cpp EndOfLevelTest.cpp RewardsTest.cpp
            ComponentsTest.cpp
    LIBS boltwise_popup boltwise_game)
target_compile_definitions(popup_play_tests PRIVATE
    BOLTWISE_RESOURCES_DIR="${PROJECT_SOURCE_DIR}/resources")
