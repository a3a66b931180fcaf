// Full-colour icons: each a bold shape with a dark outline, a gradient body and a white shine,
// so it reads on a light panel and on a coloured button alike.
#include <cmath>
#include <numbers>

#include "app/art/SvgArt.h"
#include "app/art/SvgFamilies.h"

namespace app::art {
namespace {

const char* const kHeartPath =
    "M50 88 C20 66 8 50 8 33 C8 18 19 9 32 9 C40 9 46 13 50 20 C54 13 60 9 68 9 "
    "C81 9 92 18 92 33 C92 50 80 66 50 88 Z";

// This family's outline width, in units of its 100-unit box.
Paint IconOutline(std::string fill, double width = 6.0) {
    // The fill may be a plain colour or the value returned by doc.Linear. Small details pass a
    // width of 3 to 5, since the default 6 would swamp them: a paint blob of radius 8 uses 3.
    return Outlined(std::move(fill), width);
}

void Heart(SvgDocument& doc, const Tone& tone) {
    doc.Path(kHeartPath,
             IconOutline(doc.Linear({{0.0, tone.light}, {0.5, tone.base}, {1.0, tone.dark}})));
    doc.Path("M24 22 C30 16 38 18 40 24 C34 26 30 30 28 36 C22 34 20 27 24 22 Z",
             {std::string(kWhite), 0.7});
}

void Gem(SvgDocument& doc, double x, double y, double size) {
    doc.Box(x, y, size);
    // The facets below reuse this outline's corners, such as (22, 34), (78, 34) and (50, 88), so
    // moving a corner means editing each path that names it.
    doc.Path("M22 34 L36 14 H64 L78 34 L50 88 Z",
             IconOutline(doc.Linear({{0.0, "#8ff0ff"}, {0.5, "#38b6f0"}, {1.0, "#2a63c8"}})));
    doc.Path("M22 34 H78 L50 88 Z", {"#2a7ad8", 0.45});
    doc.Path("M36 14 L44 34 H56 L64 14 Z", {std::string(kWhite), 0.5});
    doc.Path("M44 34 L50 88 L56 34 Z", {std::string(kWhite), 0.25});
    doc.Path("M30 30 L38 19 L42 22 L35 31 Z", {std::string(kWhite), 0.85});
    doc.EndGroup();
}

void Clock(SvgDocument& doc) {
    doc.Rect(42, 4, 16, 12, 3, IconOutline(std::string(kRed.base), 5));
    // Drawn after the button on top so that it hides the button's lower edge: the rim's top is at
    // y 16 and its outline reaches up to 13, while the button ends at 16. The face of radius 29
    // then leaves a 9-unit blue rim.
    doc.Circle(50, 54, 38, IconOutline(doc.Linear({{0.0, kBlue.light}, {1.0, kBlue.dark}})));
    doc.Circle(50, 54, 29, {doc.Linear({{0.0, "#ffffff"}, {1.0, "#e6eefb"}})});
    Paint hands;
    hands.stroke = std::string(kInk);
    hands.strokeWidth = 6;
    doc.Path("M50 54 V34 M50 54 L63 62", hands);
    // Painted last to cover the point where the two hands meet.
    doc.Circle(50, 54, 4, {std::string(kRed.base)});
}

void Lock(SvgDocument& doc) {
    // An open line has no fill to outline, so the same path is stroked twice: 16 wide in ink, then
    // 8 wide in silver, leaving 4 units of ink on each side. Both strokes need the same path.
    Paint shackle;
    shackle.stroke = std::string(kInk);
    shackle.strokeWidth = 16;
    doc.Path("M31 48 V32 C31 8 69 8 69 32 V48", shackle);
    shackle.stroke = std::string(kSilver.base);
    shackle.strokeWidth = 8;
    doc.Path("M31 48 V32 C31 8 69 8 69 32 V48", shackle);
    // The body starts at y 42 and the shackle ends at 48, so painting the body afterwards hides
    // the shackle's cut ends.
    doc.Rect(16, 42, 68, 50, 10, IconOutline(doc.Linear({{0.0, kGold.light}, {1.0, kGold.dark}})));
    doc.Circle(50, 62, 7, {std::string(kInk)});
    doc.Rect(46.5, 62, 7, 16, 3, {std::string(kInk)});
}

// A glyph in colour with a dark outline and a lighter top, for the booster icons.
void ColouredGlyph(SvgDocument& doc, double x, double y, double size, const Tone& tone,
                   std::string_view glyph) {
    // The symbol is one flat colour, tone.base, and passing kInk turns on Glyph's outline pass.
    // Glyph's result is dropped, so a misspelt name would simply draw nothing; the names passed in
    // here are all known to GlyphParts.
    Glyph(doc, glyph, x, y, size, tone.base, kInk);
}

void Screw(SvgDocument& doc) {
    // The dark, light, dark stops run across the shaft rather than down it, which makes it look
    // round. The head is painted later, so its outline covers the seam at y 34.
    doc.Path("M40 34 H60 V80 L50 94 L40 80 Z",
             IconOutline(doc.Linear(
                 {{0.0, kSilver.dark}, {0.5, kSilver.light}, {1.0, kSilver.dark}}, 0, 0, 1, 0)));
    Paint thread;
    thread.stroke = std::string(kInk);
    thread.strokeWidth = 4;
    doc.Path("M40 46 L60 40 M40 58 L60 52 M40 70 L60 64", thread);
    doc.Path("M18 14 H82 L90 34 H10 Z",
             IconOutline(doc.Linear({{0.0, kSilver.light}, {1.0, kSilver.dark}})));
    doc.Rect(30, 18, 40, 5, 2, {std::string(kWhite), 0.8});
}

void Palette(SvgDocument& doc) {
    // The same contour as the "palette" glyph, but here the dots are coloured blobs laid on top
    // instead of holes.
    doc.Path(
        "M50 8 C80 8 94 28 94 46 C94 62 82 66 72 62 C62 58 54 66 60 78 C64 88 56 94 46 94 C22 94 "
        "6 74 6 50 C6 26 24 8 50 8 Z",
        IconOutline(doc.Linear({{0.0, "#fff3d6"}, {1.0, "#e8c58e"}})));
    doc.Circle(30, 34, 8, IconOutline(std::string(kRed.base), 3));
    doc.Circle(52, 24, 8, IconOutline(std::string(kYellow.base), 3));
    doc.Circle(74, 36, 8, IconOutline(std::string(kGreen.base), 3));
    doc.Circle(26, 58, 8, IconOutline(std::string(kBlue.base), 3));
    doc.Circle(40, 78, 6, IconOutline(std::string(kPurple.base), 3));
}

void AdsScreen(SvgDocument& doc) {
    doc.Rect(8, 18, 84, 64, 14,
             IconOutline(doc.Linear({{0.0, kPurple.light}, {1.0, kPurple.dark}})));
    doc.Rect(16, 24, 68, 20, 8, {std::string(kWhite), 0.25});
    doc.Path("M40 34 L66 50 L40 66 Z", IconOutline(std::string(kWhite), 4));
}

void Flame(SvgDocument& doc) {
    // The same contour as the "flame" glyph. The inner flame is painted over it without an
    // outline, so the two blend as one fire.
    const char* outer =
        "M50 6 C58 26 80 36 80 62 C80 82 66 94 50 94 C34 94 20 82 20 62 C20 46 30 38 36 26 "
        "C40 38 44 42 50 44 C54 32 54 20 50 6 Z";
    doc.Path(outer,
             IconOutline(doc.Linear({{0.0, kYellow.base}, {0.6, kOrange.base}, {1.0, kRed.base}})));
    doc.Path("M50 52 C56 62 66 66 64 78 C62 86 56 90 50 90 C44 90 38 86 36 78 C35 68 44 64 50 52 Z",
             {std::string(kYellow.light)});
}

void WeeklyRun(SvgDocument& doc) {
    doc.Rect(10, 16, 80, 76, 12, IconOutline(std::string(kWhite)));
    // The header shares the page's x, y, width and corner radius, so its top corners line up with
    // the page's; change them together. The rings come next because they cross the header's top
    // edge at y 16.
    doc.Rect(10, 16, 80, 24, 12, IconOutline(doc.Linear({{0.0, kRed.light}, {1.0, kRed.base}})));
    doc.Rect(26, 8, 8, 18, 4, IconOutline(std::string(kSilver.base), 3));
    doc.Rect(66, 8, 8, 18, 4, IconOutline(std::string(kSilver.base), 3));
    doc.Path(
        StarPath(50, 66, 20, 9),
        IconOutline(doc.Linear({{0.0, kGold.light}, {0.55, kGold.base}, {1.0, "#ffa81e"}}), 4));
}

void Like(SvgDocument& doc) {
    // The cuff ends at x 28 and the hand starts at 34. Each outline reaches 3 units into the gap,
    // so they meet at 31 as one dark line.
    doc.Rect(8, 44, 20, 46, 5, IconOutline(std::string(kBlue.dark)));
    doc.Path(
        "M34 44 L50 12 C60 10 64 18 62 28 L58 40 H84 C92 40 94 48 92 54 L84 82 C82 88 78 "
        "90 72 90 H34 Z",
        IconOutline(doc.Linear({{0.0, kBlue.light}, {1.0, kBlue.base}})));
}

void GiftBox(SvgDocument& doc, const Tone& box, const Tone& ribbon) {
    doc.Rect(14, 44, 72, 46, 6, IconOutline(doc.Linear({{0.0, box.light}, {1.0, box.dark}})));
    // Painted back to front: the lid overlaps the box by 6 units and sticks out 6 on each side,
    // the ribbon then crosses both from y 32 to 90, and the bow goes on last to cover the ribbon's
    // top.
    doc.Rect(8, 32, 84, 18, 6, IconOutline(doc.Linear({{0.0, box.light}, {1.0, box.base}})));
    doc.Rect(43, 32, 14, 58, 2, IconOutline(std::string(ribbon.base), 3));
    doc.Path(
        "M50 32 C40 8 18 14 26 28 C30 34 42 34 50 32 Z M50 32 C60 8 82 14 74 28 C70 34 58 "
        "34 50 32 Z",
        IconOutline(std::string(ribbon.base), 4));
}

// The small round badge in a corner of an icon: "minus one", "infinite".
void CornerBadge(SvgDocument& doc, const Tone& tone, std::string_view glyph) {
    // Must be called while the icon's box is open, after the picture it sits on. With the outline
    // it reaches x 96 and y 94, so it stays inside the box.
    doc.Circle(74, 72, 20, IconOutline(doc.Linear({{0.0, tone.light}, {1.0, tone.dark}}), 4));
    // The 28-unit glyph box is centred on the circle at (74, 72). Half its diagonal is about 19.8,
    // so it just fits within the radius of 20.
    Glyph(doc, glyph, 60, 58, 28, kWhite);
}

}  // namespace

// Draws the named icon and returns whether the name was known. The first branches return early
// because their helpers open their own boxes and expect the caller's coordinates; the names after
// them share one box and use its 100 units.
bool Icon(SvgDocument& doc, std::string_view name, double x, double y, double size) {
    if (name == "gem") {
        Gem(doc, x, y, size);
        return true;
    }
    if (name == "gem_pile") {
        Gem(doc, x + size * 0.02, y + size * 0.3, size * 0.6);
        Gem(doc, x + size * 0.38, y + size * 0.3, size * 0.6);
        // The upper gem is drawn last, so it stands in front of the two lower ones.
        Gem(doc, x + size * 0.2, y + size * 0.02, size * 0.62);
        return true;
    }
    if (name == "undo" || name == "add_stick" || name == "shuffle") {
        const Tone& tone = name == "undo" ? kOrange : name == "shuffle" ? kPurple : kGreen;
        // The 6% margin makes room for the outline: at size 100 the glyph's box is 88 wide, and
        // its 5-unit outline scales to 4.4.
        ColouredGlyph(doc, x + size * 0.06, y + size * 0.06, size * 0.88, tone, name);
        return true;
    }
    if (name == "booster_pair" || name == "booster_set") {
        // At size 100 the pair fills y 25 to 75. The set adds a third glyph at y 0 to 50, centred
        // between them and painted over their upper halves; the pair does not move.
        ColouredGlyph(doc, x, y + size * 0.25, size * 0.5, kOrange, "undo");
        ColouredGlyph(doc, x + size * 0.5, y + size * 0.25, size * 0.5, kPurple, "shuffle");
        if (name == "booster_set") {
            ColouredGlyph(doc, x + size * 0.25, y, size * 0.5, kGreen, "add_stick");
        }
        return true;
    }
    if (name == "tick") {
        doc.Box(x, y, size);
        doc.Circle(50, 50, 44, IconOutline(doc.Linear({{0.0, kGreen.light}, {1.0, kGreen.dark}})));
        // The group is closed before Glyph is called because the position passed to it is in the
        // caller's units. The margins of 0.22 around 0.56 add up to 1, which centres the tick.
        doc.EndGroup();
        Glyph(doc, "tick", x + size * 0.22, y + size * 0.22, size * 0.56, kWhite);
        return true;
    }
    doc.Box(x, y, size);
    bool known = true;
    if (name == "heart" || name == "heart_big") {
        Heart(doc, kPink);
        if (name == "heart_big") {
            Sparkle(doc, 82, 16, 10);
        }
    } else if (name == "heart_minus_one") {
        Heart(doc, kPink);
        CornerBadge(doc, kRed, "minus");
    } else if (name == "heart_unlimited") {
        Heart(doc, kPink);
        CornerBadge(doc, kBlue, "infinity");
    } else if (name == "clock") {
        Clock(doc);
    } else if (name == "lock") {
        Lock(doc);
    } else if (name == "star_gold" || name == "star") {
        doc.Path(
            StarPath(50, 54, 46, 21),
            IconOutline(doc.Linear({{0.0, kGold.light}, {0.55, kGold.base}, {1.0, "#ffa81e"}})));
        doc.Path(StarPath(50, 48, 24, 11), {std::string(kWhite), 0.3});
    } else if (name == "star_grey") {
        doc.Path(StarPath(50, 54, 46, 21),
                 IconOutline(doc.Linear({{0.0, kGrey.light}, {1.0, kGrey.dark}})));
    } else if (name == "theme") {
        Palette(doc);
    } else if (name == "ads") {
        AdsScreen(doc);
    } else if (name == "weekly_run") {
        WeeklyRun(doc);
    } else if (name == "weekly_streak") {
        Flame(doc);
    } else if (name == "screw") {
        Screw(doc);
    } else if (name == "like") {
        Like(doc);
    } else if (name == "random_item") {
        GiftBox(doc, kPurple, kGold);
        Sparkle(doc, 84, 20, 10);
        Sparkle(doc, 14, 60, 7);
    } else {
        // No early return here: the box is already open and EndGroup must still run. An unknown
        // name therefore leaves an empty group in the document, whereas Glyph adds nothing.
        known = false;
    }
    doc.EndGroup();
    return known;
}

void Chest(SvgDocument& doc, bool open) {
    const double s = doc.Short();
    // Centres a square box in the document. If Short() gives 120 in a 200 × 120 document, the box
    // starts at (40, 0).
    doc.Box((doc.Width() - s) / 2, (doc.Height() - s) / 2, s);
    if (open) {
        // Painted first so the glow stays behind the chest. Both stops have the same colour, so it
        // fades out without changing hue.
        doc.Circle(50, 46, 46, {doc.Radial({{0.0, "#fff6b0", 0.95}, {1.0, "#fff6b0", 0.0}})});
    }
    doc.Rect(10, 46, 80, 44, 8, IconOutline(doc.Linear({{0.0, "#c9793a"}, {1.0, "#8a4a22"}})));
    doc.Rect(10, 60, 80, 8, 0, {std::string(kGold.base)});
    if (open) {
        doc.Path("M12 46 L18 14 H82 L88 46 Z",
                 IconOutline(doc.Linear({{0.0, "#6e3a1a"}, {1.0, "#9a5a2c"}})));
        // The gold comes after the body and the raised lid, so the heap lies in front of the lid
        // and spills over the body's top edge at y 46.
        doc.Ellipse(50, 46, 36, 8, {std::string(kGold.light)});
        doc.Circle(36, 42, 7, IconOutline(std::string(kGold.base), 3));
        doc.Circle(58, 40, 7, IconOutline(std::string(kGold.base), 3));
        doc.Circle(48, 36, 7, IconOutline(std::string(kGold.base), 3));
        Sparkle(doc, 26, 22, 8);
        Sparkle(doc, 76, 26, 6);
    } else {
        // The closed lid reaches y 48, 2 units below the body's top edge, so no gap shows between
        // them.
        doc.Path("M10 48 V34 C10 20 22 14 50 14 C78 14 90 20 90 34 V48 Z",
                 IconOutline(doc.Linear({{0.0, "#e0924c"}, {1.0, "#a85a2a"}})));
        doc.Rect(10, 40, 80, 8, 0, {std::string(kGold.base)});
    }
    // Drawn after either lid, so the lock plate always lies on top. When closed it bridges the
    // lid's lower edge; when open it covers the front of the gold.
    doc.Rect(42, 44, 16, 22, 4,
             IconOutline(doc.Linear({{0.0, kGold.light}, {1.0, kGold.dark}}), 4));
    doc.Circle(50, 53, 3, {std::string(kInk)});
    doc.EndGroup();
}

void Hand(SvgDocument& doc) {
    const double s = doc.Short();
    doc.Box((doc.Width() - s) / 2, (doc.Height() - s) / 2, s);
    // The fingers and palm are one path, so a single outline runs round the whole hand with no
    // dark lines where fingers join it.
    doc.Path(
        "M40 10 C40 4 50 4 50 10 V46 L52 40 C54 34 62 36 61 42 L60 48 C62 42 70 44 69 50 "
        "L68 54 C70 48 78 50 77 56 L74 74 C72 86 64 94 52 94 H46 C36 94 30 88 26 80 L16 "
        "60 C13 54 20 48 26 54 L40 66 Z",
        IconOutline(doc.Linear({{0.0, "#ffe2c6"}, {1.0, "#f2b98e"}}), 5));
    // The shine sits inside the raised finger, which spans x 40 to 50; moving the finger means
    // moving this too.
    doc.Rect(42, 8, 5, 14, 2, {std::string(kWhite), 0.6});
    doc.EndGroup();
}

}  // namespace app::art
