# The meta-game popups' tests: the reward chest, the theme reward, the booster popups, the
# online reward, the daily bonus, the weekly run, the rating prompt, the shop and the
# profile and league table, on the game's own scene.
boltwise_test(popup_meta_tests
    SOURCES RewardChestTest.cpp ThemeRewardTest.cpp BoosterPopupsTest.cpp DailyRewardsTest.cpp
            RatingAndShopTest.cpp WeeklyTest.cpp WeeklyLadderTest.cpp SkinShopTest.cpp
            DailyBonusRewardsTest.cpp UILayoutTest.cpp LeagueTest.cpp
            LevelListTest.cpp RewardOnceTest.cpp ClockBackTest.cpp EarningKeptTest.cpp
    LIBS boltwise_popup boltwise_game boltwise_platform_fakes boltwise_test_rig)
target_compile_definitions(popup_meta_tests PRIVATE
    BOLTWISE_RESOURCES_DIR="${PROJECT_SOURCE_DIR}/resources")
