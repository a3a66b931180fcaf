// Which picture each sprite id is, and the interface's own family (ui/...): panels, buttons,
// bars, toggles, tabs, cells and markers. The other families live beside it, one file each.
#include "app/art/SvgPictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "app/art/SvgArt.h"
#include "app/art/SvgFamilies.h"

namespace app {
namespace {

using art::Tone;

// Corners follow the shorter side, so a long bar and a square of equal short side ask CornerRadius
// for the same rounding.
double Radius(const SvgDocument& doc, double fraction = 0.2, double cap = 28.0) {
    return art::CornerRadius(doc.Short(), fraction, cap);
}

// Only the fraction can be chosen here; the cap stays at the 28 that Radius defaults to.
void FullPanel(SvgDocument& doc, const Tone& tone, double fraction = 0.2) {
    art::Panel(doc, 0, 0, doc.Width(), doc.Height(), tone, Radius(doc, fraction));
}

// Buttons ask for rounder corners than panels, 0.32 of the short side with a cap of 40, which sets
// them apart when they lie on a panel.
void FullButton(SvgDocument& doc, const Tone& tone) {
    art::ButtonBody(doc, 0, 0, doc.Width(), doc.Height(), tone, Radius(doc, 0.32, 40.0));
}

// A button with a white glyph: round when about square, a rounded bar otherwise.
void GlyphButton(SvgDocument& doc, const Tone& tone, std::string_view glyph) {
    const double w = doc.Width();
    const double h = doc.Height();
    // SpriteSvg turns away sizes of zero or less before a painter runs, so the height can serve as
    // divisor.
    const double aspect = w / h;
    double glyphSize = doc.Short() * 0.52;
    double gx = (w - glyphSize) / 2;
    double gy = (h - glyphSize) / 2;
    // The limits are each other's inverse, so turning a picture on its side keeps its shape class.
    // Both are exclusive: 100 by 80 gives exactly 1.25 and is drawn as a bar.
    if (aspect > 0.8 && aspect < 1.25) {
        art::RoundBody(doc, w / 2, h / 2, doc.Short() / 2, tone);
        // Lifts the glyph by 3% of the short side, so it sits a little above the middle of the
        // round body.
        gy -= doc.Short() * 0.03;
    } else {
        FullButton(doc, tone);
        // The bar takes a slightly smaller glyph, so both offsets have to be worked out again from
        // the new size. At 200 by 80 the glyph is 40, its left edge 80 and its top 20 - 3.2 =
        // 16.8.
        glyphSize = doc.Short() * 0.5;
        gx = (w - glyphSize) / 2;
        gy = (h - glyphSize) / 2 - h * 0.04;
    }
    // With an empty glyph name the body stands alone and Glyph is not called.
    if (!glyph.empty()) {
        art::Glyph(doc, glyph, gx, gy, glyphSize, art::kWhite, tone.dark);
    }
}

// A pill track with a knob, for the settings' switches.
void Toggle(SvgDocument& doc, bool on) {
    const double w = doc.Width();
    const double h = doc.Height();
    // Track, knob and tick are all measured from the height. A wider switch only gets a longer
    // track, with the same knob.
    const double pad = h * 0.1;
    const Tone& tone = on ? art::kGreen : art::kGrey;
    doc.Rect(pad, pad, w - 2 * pad, h - 2 * pad, h / 2, {std::string(tone.dark)});
    // The face leaves more of the dark track showing below than above, which gives the track its
    // depth. At height 100 the dark part spans 10 to 90 and the face 16 to 80, so 6 show on top
    // and 10 underneath.
    doc.Rect(pad * 1.6, pad * 1.6, w - 3.2 * pad, h - 3.6 * pad, h / 2,
             {doc.Linear({{0.0, tone.base}, {1.0, tone.light}})});
    // The radius comes to 0.36 of the height. The padding terms in the next line cancel against
    // it, so the knob's centre is exactly half a height from its end of the track: at 180 by 100
    // it is at 50 when off and 130 when on.
    const double r = h / 2 - pad * 1.4;
    const double cx = on ? w - pad - r - pad * 0.4 : pad + r + pad * 0.4;
    // The knob's shadow has the same radius and lies slightly lower. It must be drawn before the
    // knob, or it would darken the knob instead of peeping out below it.
    doc.Circle(cx, h / 2 + pad * 0.2, r, {std::string(art::kInk), 0.25});
    doc.Circle(cx, h / 2, r, {doc.Linear({{0.0, art::kWhite}, {1.0, "#e4e7f0"}})});
    if (on) {
        // The tick fills the stretch the knob has left. At 180 by 100 it spans 22 to 62, while the
        // knob starts at 94; a switch much closer to square would bring the two together.
        art::Glyph(doc, "tick", pad * 2.2, h * 0.3, h * 0.4, art::kWhite);
    }
}

// A cell of a grid: a light panel, with a coloured rim when chosen.
void Cell(SvgDocument& doc, const Tone& tone, bool chosen) {
    // Taken from the whole picture for both states, so choosing a cell does not change its outer
    // corners.
    const double r = Radius(doc, 0.14, 22.0);
    if (chosen) {
        // The gold rectangle is the rim: it fills the whole picture, and the panel over it leaves
        // 5% of the short side uncovered all round. Drawn the other way round, the gold would hide
        // the panel. The panel's radius is cut to 0.8 so that its corners nest inside the gold
        // ones.
        doc.Rect(0, 0, doc.Width(), doc.Height(), r, {std::string(art::kGold.base)});
        art::Panel(doc, doc.Short() * 0.05, doc.Short() * 0.05, doc.Width() - doc.Short() * 0.1,
                   doc.Height() - doc.Short() * 0.1, tone, r * 0.8);
    } else {
        art::Panel(doc, 0, 0, doc.Width(), doc.Height(), tone, r);
    }
}

// A field to type into or a slot to fill: sunk into the panel, a shadow under its top edge.
void Inset(SvgDocument& doc) {
    const double w = doc.Width();
    const double h = doc.Height();
    const double r = Radius(doc, 0.3, 24.0);
    // Keeps the rim visible on small fields and thin on large ones: a short side of 10 gives 0.5,
    // raised to 1, and one of 100 gives 5, held at 4.
    const double rim = std::clamp(doc.Short() * 0.05, 1.0, 4.0);
    // Three layers, each covering part of the one before, so their order matters. The pale one
    // shows only as a lip at the bottom, because the dark one above it stops one rim short. At
    // height 100 with a rim of 4, the pale layer ends at 100, the dark one at 96 and the face at
    // 92.
    doc.Rect(0, 0, w, h, r, {"#ffffff", 0.35});
    doc.Rect(0, 0, w, h - rim, r, {std::string(art::kNavy.dark)});
    doc.Rect(rim, rim, w - 2 * rim, h - 2 * rim - rim, r - rim,
             {doc.Linear({{0.0, "#1b1d4a"}, {0.25, "#2c3070"}, {1.0, "#33388a"}})});
}

// A frame: only the rim, so what is behind shows through.
void Frame(SvgDocument& doc, const Tone& tone, double thickness) {
    const double w = doc.Width();
    const double h = doc.Height();
    const double r = Radius(doc, 0.12, 26.0);
    Paint outer;
    outer.stroke = std::string(tone.dark);
    outer.strokeWidth = thickness;
    // An SVG stroke is centred on its outline, so the rectangle is set in by half the thickness to
    // keep the stroke inside the picture. With thickness 10 the outline runs at 5 and the stroke
    // covers 0 to 10.
    doc.Rect(thickness / 2, thickness / 2, w - thickness, h - thickness, r, outer);
    Paint inner;
    inner.stroke = std::string(tone.base);
    // Same outline but a narrower stroke, so a dark line stays visible on both sides. With
    // thickness 10 this band covers 2.25 to 7.75.
    inner.strokeWidth = thickness * 0.55;
    doc.Rect(thickness / 2, thickness / 2, w - thickness, h - thickness, r, inner);
    Paint shine;
    shine.stroke = std::string(tone.light);
    // The highlight is at least 1 wide, so it does not vanish on thin frames. Its outline is at
    // 0.4 of the thickness, which puts it on the outer half of the middle band.
    shine.strokeWidth = std::max(1.0, thickness * 0.15);
    doc.Rect(thickness * 0.4, thickness * 0.4, w - thickness * 0.8, h - thickness * 0.8, r, shine);
}

// A tag in a corner, pointed at its left end.
void Tag(SvgDocument& doc, const Tone& tone) {
    const double w = doc.Width();
    const double h = doc.Height();
    // The point normally follows the height, but may take at most a quarter of the width, so a
    // short tag keeps room for its text. At 200 by 60 it is 27 long; at 60 by 60 it is cut to 15.
    const double point = std::min(h * 0.45, w * 0.25);
    // Runs clockwise from the tip at half height: up to the top edge, along it, down the right
    // side and back along the bottom. Z closes the lower slant.
    const std::string d = "M0 " + SvgNumber(h / 2) + " L" + SvgNumber(point) + " 0 H" +
                          SvgNumber(w) + " V" + SvgNumber(h) + " H" + SvgNumber(point) + " Z";
    doc.Path(d, {std::string(tone.dark)});
    const double rim = std::max(1.0, h * 0.08);
    // The same outline drawn smaller over the dark one. The bottom gap is 1.8 rims against 1 on
    // top, so the dark part reads as a thick lower edge. At height 50 the rim is 4 and the face
    // spans 4 to 42.8.
    const std::string face = "M" + SvgNumber(rim * 1.5) + " " + SvgNumber(h / 2) + " L" +
                             SvgNumber(point + rim * 0.5) + " " + SvgNumber(rim) + " H" +
                             SvgNumber(w - rim) + " V" + SvgNumber(h - rim * 1.8) + " H" +
                             SvgNumber(point + rim * 0.5) + " Z";
    doc.Path(face, {doc.Linear({{0.0, tone.light}, {1.0, tone.base}})});
    doc.Circle(point * 0.75, h / 2, h * 0.1, {std::string(art::kWhite), 0.9});
}

// Laid over a chosen cell: a gold rim and a tick in the corner, the cell's picture still seen.
void Chosen(SvgDocument& doc) {
    const double s = doc.Short();
    // The frame goes first because the round badge overlaps its top right corner and has to cover
    // it.
    Frame(doc, art::kGold, std::max(2.0, s * 0.07));
    const double r = s * 0.16;
    // The centre is 1.1 radii from the top and right edges, which leaves a tenth of a radius free.
    // The tick has the same centre: its left edge is 1.75 radii in and half its size is 0.65, and
    // 1.75 - 0.65 = 1.1. Change these factors together.
    art::RoundBody(doc, doc.Width() - r * 1.1, r * 1.1, r, art::kGreen);
    art::Glyph(doc, "tick", doc.Width() - r * 1.75, r * 0.45, r * 1.3, art::kWhite,
               art::kGreen.dark);
}

// Laid over a reward already taken: the card dims and a big tick says so.
void Claimed(SvgDocument& doc) {
    // Uses the same fraction and cap as Cell, so over a cell of equal size the dark layer follows
    // the rounded corners and does not spill past them.
    doc.Rect(0, 0, doc.Width(), doc.Height(), Radius(doc, 0.14, 22.0), {"#000000", 0.5});
    const double r = doc.Short() * 0.3;
    art::RoundBody(doc, doc.Width() / 2, doc.Height() / 2, r, art::kGreen);
    // Centred across, and lifted by 0.06 of the radius: half the tick's size is 0.6 of the radius,
    // while its top is 0.66 above the middle.
    art::Glyph(doc, "tick", doc.Width() / 2 - r * 0.6, doc.Height() / 2 - r * 0.66, r * 1.2,
               art::kWhite, art::kGreen.dark);
}

using Painter = std::function<void(SvgDocument&)>;

// The painter keeps a reference to the tone, not a copy, and the table in UiPictures keeps the
// painter until the program ends. Pass only tones that live as long, such as the namespace
// constants; a temporary would leave a dangling reference.
Painter Button(const Tone& tone) {
    return [&tone](SvgDocument& doc) { FullButton(doc, tone); };
}
// The glyph name is kept as a view, so its characters must outlive the painter just as the tone
// must. The table passes string literals, which do.
Painter WithGlyph(const Tone& tone, std::string_view glyph) {
    return [&tone, glyph](SvgDocument& doc) { GlyphButton(doc, tone, glyph); };
}
// The tone is held by reference, as in Button, but the fraction is copied, so it may be a plain
// number at the call.
Painter PanelOf(const Tone& tone, double fraction = 0.2) {
    return [&tone, fraction](SvgDocument& doc) { FullPanel(doc, tone, fraction); };
}
Painter CellOf(const Tone& tone, bool chosen) {
    return [&tone, chosen](SvgDocument& doc) { Cell(doc, tone, chosen); };
}

// The screens write in white, so panels and cells are deep enough for white words to read.
constexpr Tone kPanelBlue{"#9aa2ff", "#5a60d8", "#2c2f7c"};
constexpr Tone kPanelViolet{"#b7a2ff", "#7458dc", "#38268a"};
constexpr Tone kDeep{"#6d73e2", "#434ab6", "#252a6c"};
constexpr Tone kCardBlue{"#8fd8ff", "#3d8ede", "#1f4f94"};
constexpr Tone kCardPurple{"#d2a8ff", "#8e5ada", "#4a2a90"};
constexpr Tone kCellGreen{"#8fe39a", "#3aa85a", "#1f6a3a"};
constexpr Tone kCellOrange{"#ffc27a", "#f08a2c", "#a8521a"};
constexpr Tone kShade{"#8c93c4", "#5d6398", "#393d6b"};

// Painters by name, without the "ui/" in front. The comparator std::less<> lets DrawUi look up a
// string_view without first building a string.
const std::map<std::string, Painter, std::less<>>& UiPictures() {
    // Built on the first call and kept from then on; later calls return the same map. Keep the
    // names unique, since a map holds only one entry for a name and a second one would be dropped
    // without any error.
    static const std::map<std::string, Painter, std::less<>> pictures = {
        {"btn_green", Button(art::kGreen)},
        {"btn_blue", Button(art::kBlue)},
        {"btn_red", Button(art::kRed)},
        {"btn_yellow", Button(art::kYellow)},
        {"btn_orange", Button(art::kOrange)},
        {"btn_purple", Button(art::kPurple)},
        {"btn_grey", Button(art::kGrey)},
        {"btn_text", Button(art::kBlue)},
        {"btn_home", WithGlyph(art::kBlue, "home")},
        {"btn_close", WithGlyph(art::kRed, "close")},
        {"btn_shop", WithGlyph(art::kOrange, "bag")},
        {"btn_rank", WithGlyph(art::kYellow, "trophy")},
        {"btn_pause", WithGlyph(art::kBlue, "pause")},
        {"btn_back", WithGlyph(art::kBlue, "arrow_left")},
        {"btn_bell", WithGlyph(art::kOrange, "bell")},
        {"btn_info", WithGlyph(art::kBlue, "info")},
        {"btn_plus", WithGlyph(art::kGreen, "plus")},
        {"btn_profile", WithGlyph(art::kPurple, "person")},
        {"btn_ads_offer", WithGlyph(art::kPurple, "play")},
        {"btn_adventure", WithGlyph(art::kTeal, "flag")},
        {"btn_daily_bonus", WithGlyph(art::kOrange, "calendar")},
        {"btn_online_reward", WithGlyph(art::kPink, "gift")},
        {"btn_list_level", WithGlyph(art::kBlue, "list")},
        {"btn_skip_ads", WithGlyph(art::kGreen, "skip")},
        {"btn_booster", WithGlyph(art::kBlue, "")},
        {"btn_booster_locked", WithGlyph(art::kGrey, "lock")},
        {"popup_panel", PanelOf(kPanelBlue, 0.08)},
        {"card_offer", PanelOf(kCardBlue, 0.1)},
        {"card_reward", PanelOf(kCardPurple, 0.1)},
        {"shop_bg", PanelOf(kPanelViolet, 0.06)},
        {"shop_bottom", PanelOf(art::kNavy, 0.2)},
        {"counter_panel", PanelOf(kShade, 0.5)},
        {"top_counter_bg", PanelOf(kShade, 0.5)},
        {"weekly_widget", PanelOf(kPanelBlue, 0.2)},
        {"weekly_guide", PanelOf(kDeep, 0.06)},
        {"weekly_row", PanelOf(kDeep, 0.3)},
        {"weekly_row_current", PanelOf(kCellOrange, 0.3)},
        {"day_normal", CellOf(kDeep, false)},
        {"day_claimed", CellOf(kCellGreen, false)},
        {"day_selected", CellOf(kCellOrange, true)},
        {"flag_cell", CellOf(kDeep, false)},
        {"flag_selected", [](SvgDocument& doc) { Chosen(doc); }},
        {"level_cell", CellOf(kCardBlue, false)},
        {"skin_cell", CellOf(kDeep, false)},
        {"skin_cell_pick", CellOf(kCardBlue, true)},
        {"skin_cell_selected", CellOf(kCellGreen, true)},
        {"theme_cell", CellOf(kDeep, false)},
        {"reward_slot", [](SvgDocument& doc) { Inset(doc); }},
        {"native_frame", PanelOf(kShade, 0.12)},
        {"input", [](SvgDocument& doc) { Inset(doc); }},
        {"input_field", [](SvgDocument& doc) { Inset(doc); }},
        {"frame_owned", [](SvgDocument& doc) { Frame(doc, art::kGold, doc.Short() * 0.05); }},
        {"frame_locked", [](SvgDocument& doc) { Frame(doc, art::kGrey, doc.Short() * 0.05); }},
        {"theme_frame", [](SvgDocument& doc) { Frame(doc, art::kGold, doc.Short() * 0.04); }},
        {"dim",
         [](SvgDocument& doc) {
             // Radius 0 darkens right into the corners, unlike Claimed, which follows the rounding
             // of a cell.
             doc.Rect(0, 0, doc.Width(), doc.Height(), 0, {"#000000", 0.62});
         }},
        {"white",
         [](SvgDocument& doc) { doc.Rect(0, 0, doc.Width(), doc.Height(), 0, {"#ffffff"}); }},
        {"bar_back", [](SvgDocument& doc) { art::Bar(doc, nullptr); }},
        {"bar_fill", [](SvgDocument& doc) { art::Bar(doc, &art::kGreen); }},
        {"offer_fill", [](SvgDocument& doc) { art::Bar(doc, &art::kOrange); }},
        {"toggle_on", [](SvgDocument& doc) { Toggle(doc, true); }},
        {"toggle_off", [](SvgDocument& doc) { Toggle(doc, false); }},
        {"toggle_frame",
         [](SvgDocument& doc) {
             // Covers the full height, while Toggle sets its track in by a tenth of the height.
             // Placed at the same size and position, it shows as a faint border around the switch.
             doc.Rect(0, 0, doc.Width(), doc.Height(), doc.Height() / 2,
                      {std::string(art::kInk), 0.18});
         }},
        {"tab_on",
         [](SvgDocument& doc) {
             art::ButtonBody(doc, 0, 0, doc.Width(), doc.Height(), art::kYellow,
                             Radius(doc, 0.3, 30.0));
         }},
        {"tab_off",
         [](SvgDocument& doc) {
             // Starts 8% lower than the tab_on body but ends at the same bottom edge, so the
             // chosen tab stands taller in a row. At height 100 it spans 8 to 100.
             art::ButtonBody(doc, 0, doc.Height() * 0.08, doc.Width(), doc.Height() * 0.92,
                             art::kNavy, Radius(doc, 0.3, 30.0));
         }},
        {"tag_best", [](SvgDocument& doc) { Tag(doc, art::kRed); }},
        {"tag_new", [](SvgDocument& doc) { Tag(doc, art::kGreen); }},
        {"level_kind_banner", [](SvgDocument& doc) { art::Ribbon(doc, art::kPurple); }},
        {"no_moves_0", [](SvgDocument& doc) { art::Ribbon(doc, art::kOrange); }},
        {"no_moves_1", [](SvgDocument& doc) { art::Ribbon(doc, art::kRed); }},
        {"no_moves_2", [](SvgDocument& doc) { art::Ribbon(doc, art::kPurple); }},
        {"victory_glow", [](SvgDocument& doc) { art::Glow(doc, art::kWhite, 0.9); }},
        {"dot",
         [](SvgDocument& doc) {
             // An ellipse, so the dot stretches to fill a picture that is not square; noti_dot
             // below stays a circle.
             doc.Ellipse(doc.Width() / 2, doc.Height() / 2, doc.Width() / 2, doc.Height() / 2,
                         {"#ffffff"});
         }},
        {"noti_dot",
         [](SvgDocument& doc) {
             const double r = doc.Short() / 2;
             doc.Circle(doc.Width() / 2, doc.Height() / 2, r, {"#ffffff"});
             // The red disc covers 0.78 of the white one's radius, and the remaining 22% is the
             // white ring. It has to be drawn second.
             doc.Circle(doc.Width() / 2, doc.Height() / 2, r * 0.78,
                        {doc.Linear({{0.0, art::kRed.light}, {1.0, art::kRed.base}})});
         }},
        {"badge_red",
         [](SvgDocument& doc) {
             doc.Rect(0, 0, doc.Width(), doc.Height(), doc.Short() / 2, {"#ffffff"});
             const double rim = doc.Short() * 0.1;
             // The inner radius is the outer one less the rim, which is exactly half the inner
             // short side, so the red part keeps fully round ends. With a short side of 40 the rim
             // is 4, the red part 32 and its radius 16.
             doc.Rect(rim, rim, doc.Width() - 2 * rim, doc.Height() - 2 * rim,
                      doc.Short() / 2 - rim,
                      {doc.Linear({{0.0, art::kRed.light}, {1.0, art::kRed.base}})});
         }},
        {"count_bubble",
         [](SvgDocument& doc) {
             // Drawn step for step like badge_red. A change to one has to be made in the other as
             // well if the two are to go on matching.
             doc.Rect(0, 0, doc.Width(), doc.Height(), doc.Short() / 2, {"#ffffff"});
             const double rim = doc.Short() * 0.1;
             doc.Rect(rim, rim, doc.Width() - 2 * rim, doc.Height() - 2 * rim,
                      doc.Short() / 2 - rim,
                      {doc.Linear({{0.0, art::kRed.light}, {1.0, art::kRed.base}})});
         }},
        {"badge_plus", WithGlyph(art::kGreen, "plus")},
        {"mark_claimed", [](SvgDocument& doc) { Claimed(doc); }},
        {"tick",
         [](SvgDocument& doc) {
             const double s = doc.Short();
             art::Glyph(doc, "tick", (doc.Width() - s) / 2, (doc.Height() - s) / 2, s,
                        art::kGreen.base, art::kWhite);
         }},
        {"arrow_left",
         [](SvgDocument& doc) {
             const double s = doc.Short() * 0.86;
             art::Glyph(doc, "arrow_left", (doc.Width() - s) / 2, (doc.Height() - s) / 2, s,
                        art::kWhite, art::kInk);
         }},
        {"arrow_right",
         [](SvgDocument& doc) {
             // The same 0.86 as arrow_left, so that the two arrows of a pair come out equally
             // large.
             const double s = doc.Short() * 0.86;
             art::Glyph(doc, "arrow_right", (doc.Width() - s) / 2, (doc.Height() - s) / 2, s,
                        art::kWhite, art::kInk);
         }},
        {"flag_hard", [](SvgDocument& doc) { art::Pennant(doc, art::kRed, "flame"); }},
        {"flag_hidden", [](SvgDocument& doc) { art::Pennant(doc, art::kPurple, "lock"); }},
        {"flag_special", [](SvgDocument& doc) { art::Pennant(doc, art::kGold, "star"); }},
        {"flag_step", [](SvgDocument& doc) { art::Pennant(doc, art::kTeal, "arrow_right"); }},
        {"flag_time", [](SvgDocument& doc) { art::Pennant(doc, art::kBlue, "bolt"); }},
        {"weekly_link",
         [](SvgDocument& doc) {
             // The radius is half the bar's own width, so its ends are half circles. At width 50
             // the bar spans 15 to 35 with radius 10.
             doc.Rect(doc.Width() * 0.3, 0, doc.Width() * 0.4, doc.Height(), doc.Width() * 0.2,
                      {std::string(art::kNavy.base), 0.6});
         }},
        {"weekly_rank_on", WithGlyph(art::kGold, "star")},
        {"weekly_rank_off", WithGlyph(art::kGrey, "star")},
        {"chest_closed", [](SvgDocument& doc) { art::Chest(doc, false); }},
        {"chest_open", [](SvgDocument& doc) { art::Chest(doc, true); }},
        {"guide_hand", [](SvgDocument& doc) { art::Hand(doc); }},
    };
    return pictures;
}

// An unknown name returns false and leaves the document untouched, and SpriteSvg passes that on as
// no picture.
bool DrawUi(SvgDocument& doc, std::string_view name) {
    const auto& pictures = UiPictures();
    const auto found = pictures.find(name);
    if (found == pictures.end()) {
        return false;
    }
    found->second(doc);
    return true;
}

}  // namespace

// Compares the whole id with its family, so a bare "blank" does not count.
bool IsBlankSprite(std::string_view sprite) {
    return sprite == "ui/blank";
}

// Splits the id into family and name, lets the matching drawer fill a new document, and hands out
// its text only if the drawer reports that it knew the name.
std::optional<std::string> SpriteSvg(std::string_view sprite, int width, int height) {
    // A blank sprite gives the same empty result as an unknown id. A caller that needs to tell
    // them apart has to ask IsBlankSprite.
    if (width <= 0 || height <= 0 || IsBlankSprite(sprite)) {
        return std::nullopt;
    }
    SvgDocument doc(width, height);
    // Only the first slash splits the id, so any later one stays in the name: "ui/btn_green"
    // becomes family "ui" and name "btn_green". Without a slash the family is empty and the name
    // is the whole id.
    const std::size_t slash = sprite.find('/');
    const std::string_view family = slash == std::string_view::npos ? "" : sprite.substr(0, slash);
    const std::string_view name =
        slash == std::string_view::npos ? sprite : sprite.substr(slash + 1);
    bool drawn = false;
    if (family == "ui") {
        drawn = DrawUi(doc, name);
    } else if (family == "icons") {
        // Icons are square, so the icon gets the short side as its size and is centred along the
        // longer one. At 100 by 60 it is 60 large and starts at x 20.
        drawn = art::Icon(doc, name, (doc.Width() - doc.Short()) / 2,
                          (doc.Height() - doc.Short()) / 2, doc.Short());
    } else if (family.empty()) {
        // Among the ids without a family only the themes have a picture. For others the flag stays
        // false and the caller gets nothing.
        if (const std::optional<int> theme = art::NumberAfter(sprite, "theme_")) {
            drawn = art::ThemeScene(doc, *theme);
        }
    } else {
        drawn = art::DrawFamily(doc, family, name);
    }
    if (!drawn) {
        return std::nullopt;
    }
    return doc.Finish();
}

// Draws the same scene as SpriteSvg does for a theme id, but accepts no other kind of sprite.
std::optional<std::string> BackgroundSvg(std::string_view themeSprite, int width, int height) {
    if (width <= 0 || height <= 0) {
        return std::nullopt;
    }
    const std::optional<int> theme = art::NumberAfter(themeSprite, "theme_");
    if (!theme) {
        return std::nullopt;
    }
    SvgDocument doc(width, height);
    // The id can be well formed and still name no theme: ThemeScene refuses numbers outside its
    // range.
    if (!art::ThemeScene(doc, *theme)) {
        return std::nullopt;
    }
    return doc.Finish();
}

// Returns a document in every case, with no empty result for the caller to handle. The size goes
// into the document unchecked.
std::string FallbackSvg(int width, int height) {
    SvgDocument doc(width, height);
    art::Panel(doc, 0, 0, doc.Width(), doc.Height(), art::kGrey,
               art::CornerRadius(doc.Short(), 0.2, 24.0));
    return doc.Finish();
}

}  // namespace app
