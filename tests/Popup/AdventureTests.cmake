# The adventure's tests: the home button's rules, its levels played and won on the real screen
# manager and board, the picture and the bar's steps, the rewards and a stored adventure
# whose picture is gone, on the game's own scene.
boltwise_test(popup_adventure_tests
    SOURCES AdventureTest.cpp
    LIBS boltwise_popup boltwise_game boltwise_test_rig)
target_compile_definitions(popup_adventure_tests PRIVATE
    BOLTWISE_RESOURCES_DIR="${PROJECT_SOURCE_DIR}/resources")
