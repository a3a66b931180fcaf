// The nut's spin and landing puff and the column's set-up and extra slot, on their own.
#include "tests/support/BoardScene.h"

namespace boltwise::testing {
namespace {

TEST_F(BoardScene, SpinDownLandsWithAPuffThatGoesAfterTwoSeconds) {
    Play(20, {{1, 0, 0}, {0, 0, 0}});
    HopManager* nut = game->Sticks()[0]->hops[0];
    // Play() has already set the board up, so both records are emptied here and what is read below
    // comes from the spin alone.
    world->Fakes().haptics.ClearPlayed();
    world->Fakes().audio.ClearPlayed();
    nut->landingEffects.clear();
    // The arguments are direction, duration and delay. A 0.3 s turn with no delay is over within
    // the 0.35 s step, so the landing has happened by the first check.
    nut->RotateHop(false, 0.3, 0);
    Step(0.35);
    ASSERT_EQ(nut->landingEffects.size(), 1u);
    EXPECT_EQ(nut->landingEffects[0].position, nut->position);
    EXPECT_EQ(world->Fakes().haptics.Played(),
              (std::vector<platform::HapticPreset>{platform::HapticPreset::SoftImpact}));
    bool dropped = false;
    for (const auto& clip : world->Fakes().audio.Played()) {
        dropped = dropped || clip.clip == "hopDrop";
    }
    EXPECT_TRUE(dropped);
    EXPECT_FALSE(world->Fakes().audio.IsPlaying(rig->Scene().Sound().NutAroundSource()));
    // The clock now stands at 0.35 + 1.9 = 2.25 s after the call. The puff came at about 0.3 s and
    // lasts two seconds, so it is still there now and gone at 2.35 s.
    Step(1.9);
    EXPECT_EQ(nut->landingEffects.size(), 1u);
    Step(0.1);
    EXPECT_TRUE(nut->landingEffects.empty());
}

TEST_F(BoardScene, SpinUpWaitsItsDelayAndPlaysTheTurningSoundThroughout) {
    Play(20, {{1, 0, 0}, {0, 0, 0}});
    HopManager* nut = game->Sticks()[0]->hops[0];
    const float start = nut->euler.y;
    nut->RotateHop(true, 0.3, 0.2);
    // With a delay of 0.2 s and a turn of 0.3 s the spin runs from 0.2 to 0.5 s. The three steps
    // look at 0.15 s (waiting), 0.35 s (turning) and 0.55 s (finished).
    Step(0.15);
    EXPECT_FLOAT_EQ(nut->euler.y, start);
    Step(0.2);
    EXPECT_TRUE(world->Fakes().audio.IsPlaying(rig->Scene().Sound().NutAroundSource()));
    EXPECT_GT(nut->euler.y, start);
    Step(0.2);
    // 1080 degrees are three full turns, measured from the angle read before the spin, so the nut
    // ends up facing the way it did.
    EXPECT_FLOAT_EQ(nut->euler.y, start + 1080);
    EXPECT_FALSE(world->Fakes().audio.IsPlaying(rig->Scene().Sound().NutAroundSource()));
}

struct ColumnCase {
    const char* name;
    int capacity;
};

class ColumnSetUp : public BoardScene, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(ColumnSetUp, SegmentsCapAndTapAreaFollowTheCapacity) {
    const int c = GetParam().capacity;
    Play(20, {std::vector<int>(c, 0), std::vector<int>(c, 0)});
    const StickManager* stick = game->Sticks()[0];
    // The loop goes over every segment a column can have, not just the first c. With capacity 4,
    // segments 0 to 2 are Loop, 3 is Top and the rest Hidden; with capacity 1, segment 0 is
    // already Top.
    for (int i = 0; i < kMaxStickCapacity; ++i) {
        const auto expected = i >= c       ? StickManager::Segment::Hidden
                              : i == c - 1 ? StickManager::Segment::Top
                                           : StickManager::Segment::Loop;
        EXPECT_EQ(stick->sticks[i], expected) << "segment " << i;
    }
    EXPECT_FALSE(stick->lid.shown);
    EXPECT_EQ(stick->lid.localPosition, (engine::Vec3{0, 5, 0}));
    EXPECT_FLOAT_EQ(stick->boxCollider.size.y, c * 0.45f);
    // Half the height plus 0.2 puts the bottom of the box at 0.2 whatever the capacity: for 4 the
    // height is 1.8 and the centre 1.1.
    EXPECT_FLOAT_EQ(stick->boxCollider.center.y, c * 0.45f * 0.5f + 0.2f);
    EXPECT_FALSE(stick->doneEffect.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, ColumnSetUp,
                         ::testing::Values(ColumnCase{"One", 1}, ColumnCase{"Four", 4},
                                           ColumnCase{"Eight", 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardScene, ExtraSlotKeepsTheTapArea) {
    Play(20, {{1, 0, 0}, {2, 0, 0}});
    world->Database().database.itemAddStick = 2;
    Press("PlayUI/btnAddStick");
    StickManager* stick = game->Sticks().back();
    ASSERT_EQ(stick->CountHop(), 1);
    // A copy, not a reference, so the last check compares with the size from before the second
    // press.
    const auto area = stick->boxCollider.size;
    Press("PlayUI/btnAddStick");
    EXPECT_EQ(stick->CountHop(), 2);
    EXPECT_EQ(stick->sticks[1], StickManager::Segment::Top);
    EXPECT_EQ(stick->sticks[0], StickManager::Segment::Loop);
    EXPECT_EQ(stick->boxCollider.size, area);
}

TEST_F(BoardScene, PointerDownOnAColumnIsATapOfIt) {
    Play(20, {{1, 0, 0}, {0, 0, 0}});
    game->Sticks()[0]->OnPointerDown();
    EXPECT_EQ(game->cacheIndexTap1, 0);
}

}  // namespace
}  // namespace boltwise::testing
