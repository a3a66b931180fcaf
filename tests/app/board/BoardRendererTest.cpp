// The board as drawn: every nut in its colour where the board world puts it, still or in
// flight, the concealed look and its reveal, the cap on a done column, the tap areas, and the
// colour-blind symbols.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "BoardRenderFixture.h"
#include "Popup/DataSkin.h"
#include "board/BoardView.h"

namespace app::testing {
namespace {

using boltwise::HopManager;
using boltwise::StickManager;
using boltwise::TypeLevel;

// Plays small scripted boards on the headless fixture and checks the drawn pixels, the screen
// projection and the tap rectangles against the board's own state. Tests that read pixels lay out
// columns, move the board on with taps, moves and time steps, then draw before sampling, because
// the surface holds only the last frame drawn. Sample points are projected from the live positions
// of nuts and columns, so they follow the board as it is laid out or fitted. Where whole areas are
// compared, pixels are packed into one integer each and two snapshots are compared value by value.
std::string NutName(int column, int slot) {
    return "nut " + std::to_string(slot) + " of column " + std::to_string(column);
}

TEST_F(BoardRenderTest, EveryNutShowsItsColourWhereTheBoardPutsIt) {
    // Twelve columns, every colour twice at the bottom of one column and once on top of
    // another, so that each colour is seen both covered and on top.
    std::vector<std::vector<int>> columns;
    for (int i = 0; i < 12; ++i) {
        // For i = 0 this gives {1, 1, 6, 0} and for i = 7 it gives {8, 8, 1, 0}, so colour 1 is
        // read both under other nuts and on top. The closing 0 is a free slot, which is why three
        // nuts per column are expected below.
        columns.push_back({i + 1, i + 1, (i + 5) % 12 + 1, 0});
    }
    Play(1, columns);
    Render();
    const auto& sticks = game->Sticks();
    ASSERT_EQ(sticks.size(), 12u);
    for (std::size_t i = 0; i < sticks.size(); ++i) {
        ASSERT_EQ(sticks[i]->hops.size(), 3u);
        for (std::size_t j = 0; j < sticks[i]->hops.size(); ++j) {
            const HopManager& hop = *sticks[i]->hops[j];
            const ScreenPoint p = FrontOf(hop);
            // These bounds must hold before the pixel is read: At clamps its coordinates to the
            // surface, so a nut off the screen would otherwise be judged by whatever pixel lies on
            // the edge.
            ASSERT_GT(p.x, 0);
            ASSERT_LT(p.x, kWidth);
            ASSERT_GT(p.y, 0);
            ASSERT_LT(p.y, kHeight);
            ExpectDrawnAs(At(p.x, p.y), hop.material, NutName(int(i), int(j)));
        }
    }
}

TEST_F(BoardRenderTest, ANutInFlightIsDrawnWhereItIsNow) {
    // A red nut on two yellow ones.
    Play(1, {{4, 4, 2, 0}, {4, 0, 0, 0}, {0, 0, 0, 0}});
    const HopManager& lifted = *game->Sticks()[0]->hops.back();
    // Taken before the tap, because FrontOf works from the nut's current position. The reference
    // to the nut stays bound to the same object while it moves, so later calls give its new place.
    const ScreenPoint resting = FrontOf(lifted);
    Tap(0);
    Step(0.3);
    ASSERT_GT(lifted.position.y, 1.5f) << "the tap should lift the top nut";
    Render();
    ExpectDrawnAs(At(FrontOf(lifted).x, FrontOf(lifted).y), lifted.material, "lifted nut");
    // Where it rested, no red shows any more.
    const Pixel gone = At(resting.x, resting.y);
    const HueChroma there = HueOf(gone.r, gone.g, gone.b);
    const Rgb red = LookOf(lifted.material).color;
    // Either test is enough. Grey alone would not do: the backdrop (40, 44, 70) has chroma 70 - 40
    // = 30 and so fails the first test, but its hue of 232 degrees lies far from red and passes
    // the second.
    EXPECT_TRUE(there.chroma < 20 || HueGap(there.hue, HueOf(red.r, red.g, red.b).hue) > 20)
        << "the lifted nut still shows where it rested";

    // Halfway across to the empty column, above the row.
    Tap(2);
    // Stops partway through the hop, with no settling, so the nut is still between its columns.
    // FrontOf is worked out again after the step and gives the place in the air.
    Step(0.15);
    Render();
    ExpectDrawnAs(At(FrontOf(lifted).x, FrontOf(lifted).y), lifted.material, "nut in flight");
}

TEST_F(BoardRenderTest, ARowInFrontCoversTheRowBehindIt) {
    // Columns of eight stand so close in depth that the front row's full column hides the
    // foot of the column straight behind it.
    std::vector<std::vector<int>> columns(10, std::vector<int>(8, 0));
    // The whole front column is one colour, so it does not matter which of its eight nuts happens
    // to cover the sampled point.
    columns[0] = std::vector<int>(8, 2);
    columns[4][0] = 1;
    Play(1, columns);
    const StickManager& front = *game->Sticks()[0];
    const StickManager& back = *game->Sticks()[4];
    // The case rests on column 4 standing straight behind column 0. If the layout put them
    // elsewhere, these checks would stop the test here instead of letting it fail later on a
    // puzzling colour.
    ASSERT_FLOAT_EQ(front.position.x, back.position.x);
    ASSERT_GT(back.position.z, front.position.z);
    Render();
    // Projects the centre of the hidden nut. The pixel there must carry the front column's colour,
    // which shows that nearer nuts are painted over farther ones.
    const ScreenPoint hidden = View().Project(back.hops[0]->position);
    ExpectDrawnAs(At(hidden.x, hidden.y), front.hops.back()->material,
                  "the blue nut behind the red column");
}

TEST_F(BoardRenderTest, ASpinningNutTurnsOnTheScreen) {
    Play(1, {{3, 3, 0}, {0, 0, 0}});
    HopManager& nut = *game->Sticks()[0]->hops.back();
    // The centre and reach are fixed once for all three snapshots. Turning about the vertical axis
    // leaves the nut's position alone, so the windows line up pixel for pixel and the vectors have
    // equal length.
    const ScreenPoint c = View().Project(nut.position);
    const float reach = NutShape::kRadius * View().PixelsPerUnit();
    auto snapshot = [&] {
        Render();
        std::vector<int> out;
        for (int y = int(c.y - reach); y <= int(c.y + reach); ++y) {
            for (int x = int(c.x - reach); x <= int(c.x + reach); ++x) {
                const Pixel p = At(float(x), float(y));
                out.push_back(p.r << 16 | p.g << 8 | p.b);
            }
        }
        return out;
    };
    nut.euler.y = 0;
    const auto still = snapshot();
    // A regular hexagon looks the same after every 60 degrees, so the angle must not be a multiple
    // of that. At 25 degrees its corners stand clearly elsewhere.
    nut.euler.y = 25;
    const auto turned = snapshot();
    // The comparison is exact, so an angle of 360 has to give the very same pixels as 0, with no
    // rounding difference along the edges.
    nut.euler.y = 360;
    const auto fullTurn = snapshot();
    EXPECT_NE(still, turned) << "a turned hexagon must look different";
    EXPECT_EQ(still, fullTurn) << "a whole turn brings the nut back to how it looked";
}

TEST_F(BoardRenderTest, ConcealedNutsShowTheConcealedLookUntilRevealed) {
    // Red under green under blue; all but the top nut are concealed.
    Play(1, {{2, 3, 1}, {0, 0, 0}, {0, 0, 0}}, TypeLevel::Hiden);
    const auto& hops = game->Sticks()[0]->hops;
    ASSERT_EQ(hops.size(), 3u);
    Render();
    ExpectDrawnAs(At(FrontOf(*hops[0]).x, FrontOf(*hops[0]).y), kConcealedLook, "bottom nut");
    ExpectDrawnAs(At(FrontOf(*hops[1]).x, FrontOf(*hops[1]).y), kConcealedLook, "middle nut");
    ExpectDrawnAs(At(FrontOf(*hops[2]).x, FrontOf(*hops[2]).y), hops[2]->material, "top nut");

    // Moving the top nut away reveals the one below: its colour rises from the bottom.
    const HopManager& revealed = *hops[1];
    Move(0, 1);
    // Half the reveal time leaves the colour about halfway up. The assertion that follows makes
    // sure the reveal has started and not yet ended, since otherwise one of the two samples could
    // not hold.
    Step(HopManager::kRevealSeconds * 0.5);
    ASSERT_TRUE(revealed.IsRevealing());
    Render();
    const BoardProjection view = View();
    // Smaller z is nearer the camera, so the negative offset moves the samples from the nut's
    // centre towards its front. They lie 0.3 of a height below and above the centre, which leaves
    // the rising edge some room to be off the exact middle.
    const float front = -NutShape::kRadius * 0.8f;
    const ScreenPoint low =
        view.Project(revealed.position + engine::Vec3{0, -NutShape::kHeight * 0.3f, front});
    const ScreenPoint high =
        view.Project(revealed.position + engine::Vec3{0, NutShape::kHeight * 0.3f, front});
    // The expected colour is named from the layout and not read from the nut, so the checks do not
    // depend on which material the nut carries while the reveal runs.
    const int colour = static_cast<int>(boltwise::TypeHop::GREEN1);
    ExpectDrawnAs(At(low.x, low.y), colour, "lower half mid-reveal");
    ExpectDrawnAs(At(high.x, high.y), kConcealedLook, "upper half mid-reveal");

    // Together with the earlier half this makes one and a half reveal times, well past the end.
    // The bottom nut is checked again afterwards because it is still covered and must not be
    // revealed along with its neighbour.
    Step(HopManager::kRevealSeconds);
    ASSERT_FALSE(revealed.IsRevealing());
    Render();
    ExpectDrawnAs(At(FrontOf(revealed).x, FrontOf(revealed).y), colour, "revealed nut");
    ExpectDrawnAs(At(FrontOf(*hops[0]).x, FrontOf(*hops[0]).y), kConcealedLook,
                  "bottom nut, still concealed");
}

TEST_F(BoardRenderTest, ADoneColumnWearsItsCap) {
    Play(1, {{5, 5, 5, 0}, {5, 0, 0, 0}, {0, 0, 0, 0}});
    const StickManager& target = *game->Sticks()[0];
    // Projects a fixed place at the top of the four-slot column, a little towards the camera. The
    // same place is read before and after the column is finished, so only the cap can account for
    // the change to gold.
    auto capPixel = [&] {
        // Just above the top of the full column, where the cap comes to rest.
        const ScreenPoint p = View().Project(
            target.position + engine::Vec3{0, game->config.distanceHop * 4 - 0.1f, -0.2f});
        return At(p.x, p.y);
    };
    Render();
    const Pixel open = capPixel();
    // The backdrop has hue 232, and its gap to 45 is 360 - 187 = 173, so open air passes easily,
    // while a gold cap shown too early would fall inside the 15 degrees.
    EXPECT_GT(HueGap(HueOf(open.r, open.g, open.b).hue, 45), 15) << "no cap before the end";

    Move(1, 0);
    Settle();
    // The extra second after settling gives the cap time to come to rest. Without it the sampled
    // place could still be empty although the column already counts as done.
    Step(1.0);
    ASSERT_TRUE(target.IsDone());
    ASSERT_TRUE(target.lid.shown);
    Render();
    const Pixel cap = capPixel();
    const HueChroma gold = HueOf(cap.r, cap.g, cap.b);
    EXPECT_GT(gold.chroma, 60);
    EXPECT_LT(HueGap(gold.hue, 42), 15) << "the cap is gold";
}

TEST_F(BoardRenderTest, HintBadgesSayWhereTheNutInHandMayGo) {
    // Early levels show over every other column whether the lifted red nut could go there:
    // onto red or an empty bolt yes, onto blue no, onto a full column no room.
    Play(1, {{2, 2, 0}, {2, 0, 0}, {1, 0, 0}, {0, 0, 0}, {1, 1, 1}});
    // Counts the strongly coloured pixels in a box above one column, sorted by hue. A colour gets
    // an entry in the map only once it has been seen, so a missing key means not a single pixel of
    // it.
    auto badgeHues = [&](int column) {
        // Everything drawn above the column's top, where the badge floats.
        const StickManager& stick = *game->Sticks()[static_cast<std::size_t>(column)];
        const float top = game->config.distanceHop * static_cast<float>(stick.CountHop());
        const ScreenPoint low = View().Project(stick.position + engine::Vec3{0, top + 0.2f, 0});
        const ScreenPoint high = View().Project(stick.position + engine::Vec3{0, top + 1.5f, 0});
        const float half = 0.4f * View().PixelsPerUnit();
        std::map<std::string, int> seen;
        // Screen rows grow downwards, so the point higher in the world has the smaller y and the
        // loop must start from it. Starting from the low point would visit no rows and report no
        // badge.
        for (int y = int(high.y); y <= int(low.y); ++y) {
            for (int x = int(low.x - half); x <= int(low.x + half); ++x) {
                const Pixel p = At(float(x), float(y));
                const HueChroma h = HueOf(p.r, p.g, p.b);
                // Drops the backdrop, whose chroma is 30, and pale or greyish pixels, whose hue
                // says little about the badge they belong to.
                if (h.chroma < 90) {
                    continue;
                }
                // The ranges are 105 to 155 for green, 345 round to 9 for red and 23 to 47 for
                // amber. They do not overlap, so a pixel is counted once at most. HueGap wraps
                // round the circle, so hue 5 is 8 degrees from 357 and counts as red.
                if (HueGap(h.hue, 130) < 25) {
                    ++seen["green"];
                } else if (HueGap(h.hue, 357) < 12) {
                    ++seen["red"];
                } else if (HueGap(h.hue, 35) < 12) {
                    ++seen["amber"];
                }
            }
        }
        return seen;
    };
    Tap(0);
    Step(0.3);
    Render();
    ASSERT_TRUE(game->Sticks()[1]->objV);
    ASSERT_TRUE(game->Sticks()[2]->objX);
    ASSERT_TRUE(game->Sticks()[4]->objFull);
    for (const int yes : {1, 3}) {
        const auto hues = badgeHues(yes);
        // The count is asked first because at() throws when the key is absent. With it, a missing
        // badge gives 0 and a plain failure that names the column.
        EXPECT_GT(hues.count("green") ? hues.at("green") : 0, 50) << "column " << yes;
        EXPECT_EQ(hues.count("red"), 0u) << "column " << yes;
    }
    const auto no = badgeHues(2);
    EXPECT_GT(no.count("red") ? no.at("red") : 0, 50);
    EXPECT_EQ(no.count("green"), 0u);
    const auto full = badgeHues(4);
    EXPECT_GT(full.count("amber") ? full.at("amber") : 0, 50);
    EXPECT_EQ(full.count("green"), 0u);

    // Putting the nut back takes the badges away.
    Tap(0);
    Settle();
    Render();
    for (const int column : {1, 2, 3, 4}) {
        // Empty means that none of the three badge hues is left above the column. Pixels of other
        // hues are not recorded, so they would not show up here.
        EXPECT_TRUE(badgeHues(column).empty()) << "column " << column;
    }
}

TEST_F(BoardRenderTest, AFinishedColumnsBurstPlaysOnTheGameClockAndEnds) {
    Play(1, {{5, 5, 5, 0}, {5, 0, 0, 0}, {0, 0, 0, 0}});
    Move(1, 0);
    Settle();
    Step(0.4);  // the cap has landed; the column's sparkle is still in the air
    const StickManager& done = *game->Sticks()[0];
    ASSERT_TRUE(done.victoryEffect.playing);
    const double now = world->Clock().Time();
    // Does what Render does but with a time of its own, then cuts out the air above the column.
    // The world is not stepped between frames, so nuts and cap stay put and only effects that
    // depend on the time passed in can differ.
    auto frameAt = [&](double time) {
        SDL_SetRenderDrawColor(Sdl(), kBackdrop.r, kBackdrop.g, kBackdrop.b, 255);
        SDL_RenderClear(Sdl());
        painter->Draw(*game, Viewport(), time);
        SDL_RenderFlush(Sdl());
        SaveShotIfAsked();
        // The air above the column, where its sparkle flies.
        const float top = game->config.distanceHop * static_cast<float>(done.CountHop());
        const ScreenPoint low = View().Project(done.position + engine::Vec3{0, top + 0.5f, 0});
        const ScreenPoint high = View().Project(done.position + engine::Vec3{0, top + 2.5f, 0});
        const float half = 1.5f * View().PixelsPerUnit();
        std::vector<int> out;
        for (int y = int(high.y); y <= int(low.y); ++y) {
            for (int x = int(low.x - half); x <= int(low.x + half); ++x) {
                const Pixel p = At(float(x), float(y));
                out.push_back(p.r << 16 | p.g << 8 | p.b);
            }
        }
        return out;
    };
    const auto playing = frameAt(now);
    // Ten seconds on, the burst is over, which makes this the empty picture to count sparks
    // against. The frame ten seconds later must match it exactly, so a burst that loops or lingers
    // is caught.
    const auto over = frameAt(now + 10);
    const auto longOver = frameAt(now + 20);
    int sparks = 0;
    for (std::size_t i = 0; i < playing.size(); ++i) {
        sparks += playing[i] != over[i] ? 1 : 0;
    }
    EXPECT_GT(sparks, 50) << "no burst drawn while it plays";
    EXPECT_EQ(over, longOver) << "something is still moving once every burst is over";
}

TEST_F(BoardRenderTest, ALayoutReachingPastTheScreenIsFittedIntoIt) {
    // Four creative rows under the camera size left from set-up stand far wider and deeper
    // than that camera shows.
    std::vector<std::vector<int>> columns;
    for (int i = 0; i < 14; ++i) {
        columns.push_back({i % 12 + 1, (i + 4) % 12 + 1, 0});
    }
    // The last list gives the sizes of the rows: 4 + 4 + 2 + 4 = 14, matching the fourteen columns
    // built above.
    Launch(
        {{1, boltwise::testing::LevelText(1, columns, TypeLevel::CreativeLevel, 0, {4, 4, 2, 4})}});
    StartLevel(1);
    // Two projections are compared: this one is built straight from the game's camera over the
    // whole viewport, while View is the one the renderer draws with, after any fitting.
    const BoardProjection camera(game->MainCam(), PixelRect{0, 0, kWidth, kHeight});
    const BoardProjection shown = View();
    bool cameraMissesSome = false;
    for (const StickManager* stick : game->Sticks()) {
        const float top = game->config.distanceHop * static_cast<float>(stick->CountHop());
        // The foot and the top of each column are both checked, since a board can have all its
        // feet on the screen while its upper ends run out of it.
        for (const engine::Vec3 point :
             {stick->position, stick->position + engine::Vec3{0, top, 0}}) {
            const ScreenPoint seen = camera.Project(point);
            cameraMissesSome |= seen.x < 0 || seen.x > kWidth || seen.y < 0 || seen.y > kHeight;
            const ScreenPoint p = shown.Project(point);
            EXPECT_GT(p.x, 0);
            EXPECT_LT(p.x, kWidth);
            // Clear of the play screen's top bar and booster bar.
            EXPECT_GT(p.y, kHeight * 0.11f);
            EXPECT_LT(p.y, kHeight * 0.76f);
        }
    }
    // Keeps the case meaningful. If the plain camera already showed every column, the bounds above
    // would hold without any fitting and the test would prove nothing about it.
    ASSERT_TRUE(cameraMissesSome) << "the case no longer needs fitting";
    Render();
    for (const StickManager* stick : game->Sticks()) {
        const HopManager& nut = *stick->hops.front();
        ExpectDrawnAs(At(FrontOf(nut).x, FrontOf(nut).y), nut.material, "a refitted nut");
    }
}

TEST_F(BoardRenderTest, ABoardThatFitsWithReadableNutsIsShownExactlyAsItsCameraSeesIt) {
    Play(1, {{1, 2, 0, 0}, {2, 1, 0, 0}, {0, 0, 0, 0}});
    const BoardProjection camera(game->MainCam(), PixelRect{0, 0, kWidth, kHeight});
    // A precondition of the case: nuts narrower than this share of the screen get the board
    // brought closer, and then the two projections would rightly differ.
    ASSERT_GE(boltwise::kNutWidth * camera.PixelsPerUnit(), boltwise::kMinNutShare * kWidth);
    for (const StickManager* stick : game->Sticks()) {
        const ScreenPoint a = camera.Project(stick->position);
        const ScreenPoint b = View().Project(stick->position);
        // The columns stand at different places, so agreement at each foot ties down the scale as
        // well as the offset of the view.
        EXPECT_FLOAT_EQ(a.x, b.x);
        EXPECT_FLOAT_EQ(a.y, b.y);
    }
}

TEST_F(BoardRenderTest, AWideBoardIsBroughtCloserUntilItsNutsReadInsideTheBand) {
    struct Case {
        int columns;
        int capacity;
    };
    for (const Case c : {Case{12, 4}, Case{14, 4}, Case{14, 6}}) {
        SCOPED_TRACE(::testing::Message() << c.columns << " columns of " << c.capacity);
        std::vector<std::vector<int>> columns;
        for (int i = 0; i < c.columns; ++i) {
            std::vector<int> column(static_cast<std::size_t>(c.capacity), 0);
            column[0] = i % 12 + 1;
            column[1] = (i + 3) % 12 + 1;
            columns.push_back(column);
        }
        Play(1, columns);
        const BoardProjection camera(game->MainCam(), PixelRect{0, 0, kWidth, kHeight});
        const BoardProjection shown = View();
        // Confirms that the nuts are too small under the plain camera. Only then does the larger
        // scale expected next come from the board being brought closer.
        EXPECT_LT(boltwise::kNutWidth * camera.PixelsPerUnit(), boltwise::kMinNutShare * kWidth)
            << "small as laid out";
        EXPECT_GT(shown.PixelsPerUnit(), camera.PixelsPerUnit());
        // Readable, or as close as the band lets the board come.
        const std::vector<SDL_FRect> taps = painter->ColumnRects(*game, Viewport());
        // The extremes start inside out, top at the bottom edge and left at the right edge, so the
        // first rectangle replaces them. The tap areas stand in for the extent of the board on the
        // screen.
        float top = kHeight, bottom = 0, left = kWidth, right = 0;
        for (const SDL_FRect& r : taps) {
            top = std::min(top, r.y);
            bottom = std::max(bottom, r.y + r.h);
            left = std::min(left, r.x);
            right = std::max(right, r.x + r.w);
        }
        // The scale may stop growing for two reasons, and either one passes: the nuts have reached
        // the readable width, with half a pixel for rounding, or the board already takes up nine
        // tenths of the width or height it may fill.
        const bool readable =
            boltwise::kNutWidth * shown.PixelsPerUnit() >= boltwise::kMinNutShare * kWidth - 0.5f;
        const bool bandFull = right - left >= kWidth * boltwise::kFitWidth * 0.9f ||
                              bottom - top >= kHeight * boltwise::kFitHeight * 0.9f;
        EXPECT_TRUE(readable || bandFull)
            << "nut " << boltwise::kNutWidth * shown.PixelsPerUnit() << " px";
        EXPECT_GE(left, 0);
        EXPECT_LE(right, kWidth);
    }
}

TEST_F(BoardRenderTest, TapAreasCoverTheirColumnsWithoutOverlapping) {
    struct Case {
        int columns;
        int capacity;
        /// Rows far enough apart that a column's foot and lowest nut are its own.
        bool clearRows;
    };
    // The fullest board there is; tall columns in rows so close that their boxes overlap on
    // the screen, where the shared strip is cut halfway; and a single row.
    for (const Case c : {Case{14, 6, true}, Case{10, 8, false}, Case{4, 4, true}}) {
        SCOPED_TRACE(::testing::Message() << c.columns << " columns of " << c.capacity);
        std::vector<std::vector<int>> columns;
        for (int i = 0; i < c.columns; ++i) {
            std::vector<int> column(static_cast<std::size_t>(c.capacity), 0);
            column[0] = i % 12 + 1;
            column[1] = (i + 5) % 12 + 1;
            columns.push_back(column);
        }
        Play(1, columns);
        const auto rects = painter->ColumnRects(*game, Viewport());
        const auto& sticks = game->Sticks();
        ASSERT_EQ(rects.size(), sticks.size());
        const BoardProjection view = View();
        for (std::size_t i = 0; i < rects.size(); ++i) {
            const SDL_FRect& r = rects[i];
            // The middle of the collider must lie in its own rectangle on every board. Where rows
            // stand close, the strip they share is cut between them, so a foot or lowest nut may
            // fall to the column in front and is left out.
            std::vector<engine::Vec3> own{sticks[i]->position + sticks[i]->boxCollider.center};
            if (c.clearRows) {
                own.push_back(sticks[i]->position);
                own.push_back(sticks[i]->hops.front()->position);
            }
            for (const engine::Vec3 point : own) {
                const ScreenPoint p = view.Project(point);
                const SDL_FPoint fp{p.x, p.y};
                EXPECT_TRUE(SDL_PointInFRect(&fp, &r))
                    << "column " << i << " misses its own point at " << p.x << "," << p.y;
            }
            EXPECT_GE(r.x, 0);
            EXPECT_LE(r.x + r.w, kWidth);
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                SDL_FRect both;
                // Neighbours share an edge, and rounding can turn that into a sliver of overlap,
                // so it counts only when it is more than 0.01 pixel both ways. The size is read
                // only after the call reports an intersection.
                EXPECT_FALSE(SDL_IntersectFRect(&r, &rects[j], &both) && both.w > 0.01f &&
                             both.h > 0.01f)
                    << "columns " << i << " and " << j << " overlap";
            }
        }
        // Along a row there is no dead ground: a tap between two columns is one of theirs.
        for (const StickManager* stick : sticks) {
            const ScreenPoint foot = view.Project(stick->position);
            const float y = foot.y;
            std::vector<SDL_FRect> row;
            // Gathers the rectangles that cross the screen height of this column's foot, which are
            // the ones a finger moving sideways from there would meet.
            for (const SDL_FRect& r : rects) {
                if (y >= r.y && y <= r.y + r.h) {
                    row.push_back(r);
                }
            }
            // Sorted by left edge so that neighbours in the list are neighbours on the screen.
            // Each rectangle must then begin where the one before it ends: one at x 0 and 100 wide
            // has to be followed by one at x 100.
            std::sort(row.begin(), row.end(),
                      [](const SDL_FRect& a, const SDL_FRect& b) { return a.x < b.x; });
            for (std::size_t k = 1; k < row.size(); ++k) {
                EXPECT_NEAR(row[k].x, row[k - 1].x + row[k - 1].w, 0.01f)
                    << "a gap before the column at x " << row[k].x;
            }
        }
    }
}

TEST_F(BoardRenderTest, BothColourSetsStayApartAsDrawnForEveryKindOfVision) {
    // Twelve columns of a concealed nut under a coloured one: every look on the board at once,
    // each read off its nut's lit front face, beside the middle where a symbol sits.
    std::vector<std::vector<int>> columns;
    for (int i = 0; i < 12; ++i) {
        columns.push_back({i + 1, i + 1, 0});
    }
    Play(1, columns, TypeLevel::Hiden);
    // The distance from a hexagon's centre to its flat side is cos 30 = 0.866 of the corner
    // radius, and half a side is 0.5 of it. An offset of -0.42 therefore stays on the front face,
    // near its left end.
    auto frontFace = [&](const HopManager& hop) {
        const float r = NutShape::kRadius * hop.scale.x;
        const ScreenPoint p =
            View().Project(hop.position + engine::Vec3{-0.42f * r, 0, -0.866f * r});
        const Pixel px = At(p.x, p.y);
        return Rgb{static_cast<std::uint8_t>(px.r), static_cast<std::uint8_t>(px.g),
                   static_cast<std::uint8_t>(px.b)};
    };
    struct Set {
        bool colorBlind;
        double floor;
    };
    std::vector<std::vector<Rgb>> shown;
    for (const Set set : {Set{false, 10.0}, Set{true, 12.0}}) {
        SCOPED_TRACE(set.colorBlind ? "colour-blind set" : "game's set");
        painter->SetColorBlind(set.colorBlind);
        Render();
        std::vector<Rgb> drawn;
        for (const StickManager* stick : game->Sticks()) {
            ASSERT_EQ(stick->hops.size(), 2u);
            drawn.push_back(frontFace(*stick->hops[1]));
        }
        const HopManager& concealed = *game->Sticks()[0]->hops[0];
        // All the covered nuts share one look, so a single one is sampled. That makes thirteen
        // entries, the twelve colours and then the concealed look, in the same order on both
        // rounds.
        ASSERT_EQ(concealed.material, kConcealedLook);
        drawn.push_back(frontFace(concealed));
        for (const Vision vision :
             {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia}) {
            // Judges the closest pair among all thirteen drawn colours, as seen with each kind of
            // vision. One pair that is too alike fails the whole set, and the colour-blind set has
            // to meet the higher floor.
            EXPECT_GE(SmallestDistance(drawn, vision), set.floor)
                << "vision " << static_cast<int>(vision);
        }
        shown.push_back(drawn);
    }
    // The switch repaints every look, the concealed one too.
    ASSERT_EQ(shown.size(), 2u);
    for (std::size_t i = 0; i < shown[0].size(); ++i) {
        EXPECT_NE(shown[0][i], shown[1][i]) << "look " << i;
    }
}

TEST_F(BoardRenderTest, ColourBlindModeMarksEveryColour) {
    std::vector<std::vector<int>> columns;
    for (int i = 0; i < 12; ++i) {
        columns.push_back({i + 1, 0});
    }
    Play(1, columns);
    const float ppu = View().PixelsPerUnit();
    // Reads a square centred on the nut's front face. Up().y is the share of a vertical length
    // that survives the camera's tilt, about 0.57 at 55 degrees, so the band is the front's height
    // in pixels and the square covers roughly nine tenths of it.
    auto window = [&](const HopManager& hop) {
        const ScreenPoint c =
            View().Project(hop.position + engine::Vec3{0, 0, -NutShape::kRadius * 0.866f});
        // The symbol's box: as tall as the nut's front shows on the screen.
        const float band = NutShape::kHeight * View().Up().y * ppu;
        const int half = static_cast<int>(band * 0.45f);
        std::vector<int> out;
        for (int y = int(c.y) - half; y <= int(c.y) + half; ++y) {
            for (int x = int(c.x) - half; x <= int(c.x) + half; ++x) {
                const Pixel p = At(float(x), float(y));
                out.push_back(p.r << 16 | p.g << 8 | p.b);
            }
        }
        return out;
    };
    auto differing = [](const std::vector<int>& a, const std::vector<int>& b) {
        int n = 0;
        // Both windows come from the same nut under the same view, so they have equal length and
        // index i means the same pixel in each.
        for (std::size_t i = 0; i < a.size(); ++i) {
            n += a[i] != b[i] ? 1 : 0;
        }
        return n;
    };
    std::vector<std::vector<int>> plain;
    Render();
    for (const StickManager* stick : game->Sticks()) {
        plain.push_back(window(*stick->hops[0]));
    }
    painter->SetColorBlind(true);
    Render();
    for (std::size_t i = 0; i < game->Sticks().size(); ++i) {
        const auto marked = window(*game->Sticks()[i]->hops[0]);
        // A symbol covers at least a fifth of the middle of the nut's front.
        EXPECT_GT(differing(plain[i], marked), static_cast<int>(marked.size() / 5))
            << "no symbol on the " << LookOf(game->Sticks()[i]->hops[0]->material).name << " nut";
    }
}

TEST_F(BoardRenderTest, TheConcealedMarkShowsInBothModes) {
    Play(1, {{1, 2, 0}, {0, 0, 0}}, TypeLevel::Hiden);
    const HopManager& concealed = *game->Sticks()[0]->hops[0];
    ASSERT_EQ(concealed.material, kConcealedLook);
    const ScreenPoint c =
        View().Project(concealed.position + engine::Vec3{0, 0, -NutShape::kRadius * 0.866f});
    const int half =
        static_cast<int>(NutShape::kHeight * View().Up().y * View().PixelsPerUnit() * 0.45f);
    // Counts nearly white pixels, with every channel above 230. The grey under the mark may change
    // with the colour set without affecting the count.
    auto inkPixels = [&] {
        // The "?" is drawn in white on the grey.
        int n = 0;
        for (int y = int(c.y) - half; y <= int(c.y) + half; ++y) {
            for (int x = int(c.x) - half; x <= int(c.x) + half; ++x) {
                const Pixel p = At(float(x), float(y));
                n += (p.r > 230 && p.g > 230 && p.b > 230) ? 1 : 0;
            }
        }
        return n;
    };
    Render();
    const int plain = inkPixels();
    painter->SetColorBlind(true);
    Render();
    // Asking for more than half the window's side in pixels rules out a few stray highlights. The
    // count must then be the same in colour-blind mode, so the mark is neither lost, nor redrawn
    // in another shape, nor drawn twice.
    EXPECT_GT(plain, half);
    EXPECT_EQ(inkPixels(), plain);
}

TEST_F(BoardRenderTest, AnEmptyBoardDrawsNothingAndLeavesTheRendererAsItWas) {
    // The home screen, with no level on the board.
    Launch({});
    Render();
    // Samples a coarse grid of 32 rows by 19 columns. The assertions stop at the first wrong
    // pixel, so a board drawn by mistake gives one message and not hundreds.
    for (int y = 0; y < kHeight; y += 37) {
        for (int x = 0; x < kWidth; x += 29) {
            const Pixel p = At(float(x), float(y));
            ASSERT_EQ(p.r, kBackdrop.r);
            ASSERT_EQ(p.g, kBackdrop.g);
            ASSERT_EQ(p.b, kBackdrop.b);
        }
    }
    EXPECT_TRUE(painter->ColumnRects(*game, Viewport()).empty());
}

TEST_F(BoardRenderTest, DrawingStaysInItsViewportAndLeavesTheRendererAsItWas) {
    Play(1, {{1, 1, 0}, {2, 0, 0}});
    SDL_Renderer* sdl = Sdl();
    // Also under the key light, whose shadows are drawn into a texture of their own first.
    BoardLook lit = BoardLook::Default();
    lit.extraLight = true;
    lit.softShadows = true;
    for (const BoardLook& look : {BoardLook::Default(), lit}) {
        painter->SetLook(look);
        SDL_SetRenderDrawColor(sdl, kBackdrop.r, kBackdrop.g, kBackdrop.b, 255);
        // On the second round the clip rectangle from the first is still set. SDL_RenderClear
        // ignores it, so the whole surface starts from the backdrop again.
        SDL_RenderClear(sdl);
        // Ten rows shorter than the surface, so a draw that left the clip switched off or set to
        // the full surface would be noticed. The blend mode and colour set next are likewise
        // unusual values that would not come back by chance.
        const SDL_Rect callerClip{0, 0, kWidth, kHeight - 10};
        SDL_RenderSetClipRect(sdl, &callerClip);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_ADD);
        SDL_SetRenderDrawColor(sdl, 1, 2, 3, 4);
        // The board squeezed into the lower half: the upper half stays untouched.
        const SDL_Rect lower{0, kHeight / 2, kWidth, kHeight / 2};
        painter->Draw(*game, lower, 0);
        // The software renderer may hold its commands in a queue, so they have to be flushed
        // before the surface's pixels are read.
        SDL_RenderFlush(sdl);
        int drawn = 0;
        for (int y = 0; y < kHeight; y += 3) {
            for (int x = 0; x < kWidth; x += 3) {
                const Pixel p = At(float(x), float(y));
                const bool changed = p.r != kBackdrop.r || p.g != kBackdrop.g || p.b != kBackdrop.b;
                if (y < kHeight / 2) {
                    ASSERT_FALSE(changed) << "drawn outside the viewport at " << x << "," << y;
                }
                drawn += changed ? 1 : 0;
            }
        }
        // Without this, a draw that did nothing would pass both the viewport check and the checks
        // of the renderer's state.
        EXPECT_GT(drawn, 100);
        SDL_BlendMode mode;
        SDL_GetRenderDrawBlendMode(sdl, &mode);
        EXPECT_EQ(mode, SDL_BLENDMODE_ADD);
        SDL_Rect clip;
        SDL_RenderGetClipRect(sdl, &clip);
        EXPECT_TRUE(SDL_RectEquals(&clip, &callerClip));
        Uint8 r = 0, g = 0, b = 0, a = 0;
        SDL_GetRenderDrawColor(sdl, &r, &g, &b, &a);
        EXPECT_EQ(std::tuple(r, g, b, a), std::tuple(1, 2, 3, 4));
        // Drawing shadows switches the target to a texture. If it were not switched back, whatever
        // the caller drew next would land in that texture and not on the screen.
        EXPECT_EQ(SDL_GetRenderTarget(sdl), nullptr);
    }
}

TEST(NutFinish, EachSkinGroupHasItsFinish) {
    // Nine skins to a group, in the same order as the skin shop.
    EXPECT_EQ(kSkinsInGroup, boltwise::DataSkin::kSkinsInGroup);
    struct Case {
        const char* prefab;
        NutFinish finish;
    };
    // The first and last skin of each group are listed, where an error of one would show: with
    // nine to a group, (9 - 1) / 9 = 0 and (10 - 1) / 9 = 1. Names with no usable number fall back
    // to the plain finish.
    const Case cases[] = {
        {"hops/1", NutFinish::Plain},  {"hops/9", NutFinish::Plain}, {"hops/10", NutFinish::Gloss},
        {"hops/18", NutFinish::Gloss}, {"hops/19", NutFinish::Gem},  {"hops/27", NutFinish::Gem},
        {"hops/", NutFinish::Plain},   {"", NutFinish::Plain},       {"hops/x", NutFinish::Plain},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FinishOfPrefab(c.prefab), c.finish) << c.prefab;
    }
}

TEST_F(BoardRenderTest, ASkinChangesTheFinishButNotTheColour) {
    Play(1, {{6, 0}, {0, 0}});
    HopManager& nut = *game->Sticks()[0]->hops[0];
    const ScreenPoint c = View().Project(nut.position);
    const int reach = static_cast<int>(NutShape::kRadius * View().PixelsPerUnit());
    auto snapshot = [&] {
        Render();
        std::vector<int> out;
        for (int y = int(c.y) - reach; y <= int(c.y) + reach; ++y) {
            for (int x = int(c.x) - reach; x <= int(c.x) + reach; ++x) {
                const Pixel p = At(float(x), float(y));
                out.push_back(p.r << 16 | p.g << 8 | p.b);
            }
        }
        return out;
    };
    nut.prefab = "hops/1";
    const auto plain = snapshot();
    // Skin 20 lies in the third group, 19 to 27, which has the gem finish. The name is set
    // directly on the nut and takes effect with the next draw, without stepping the board.
    nut.prefab = "hops/20";
    const auto gem = snapshot();
    EXPECT_NE(plain, gem);
    // Reads the frame left by the last snapshot, so it is the gemstone finish that must still show
    // the hue of the nut's material.
    ExpectDrawnAs(At(FrontOf(nut).x, FrontOf(nut).y), nut.material, "gemstone nut");
}

}  // namespace
}  // namespace app::testing
