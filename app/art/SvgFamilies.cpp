// Which family draws an id, and the smaller families: the map road, praise and victory
// banners, effects, the adventure track, the end-of-game pictures, the level-kind marks,
// the native-ad frames and the splash screen.
#include "app/art/SvgFamilies.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "app/art/SvgArt.h"

namespace app::art {
namespace {

// Turns a family and a name into a picture: DrawFamily, at the end, picks the family's function,
// which compares the name and draws straight into the given document. The result is true when the
// name is known and false when it is not, and the caller gets it as it stands. Map marks, flag
// pennants and level badges share one table of kinds, so a change of tone or glyph there shows in
// all three. Sizes follow the document's width, height or short side, and later shapes cover
// earlier ones.
struct Kind {
    std::string_view name;
    const Tone* tone;
    std::string_view glyph;
};

// The level kinds' colours and marks, the same on the map, the flags and the popups.
constexpr std::array<Kind, 9> kKinds = {{
    {"normal", &kBlue, "star"},
    {"hard", &kRed, "flame"},
    {"hidden", &kPurple, "lock"},
    {"special", &kGold, "star"},
    {"step", &kTeal, "arrow_right"},
    {"time", &kBlue, "bolt"},
    {"theme", &kPink, "palette"},
    {"chest", &kOrange, "gift"},
    {"win", &kGreen, "tick"},
}};

// The match is exact and case-sensitive. The pointer leads into the constant table, so it stays
// valid for the whole run; an unknown name gives null.
const Kind* FindKind(std::string_view name) {
    for (const Kind& kind : kKinds) {
        if (kind.name == name) {
            return &kind;
        }
    }
    return nullptr;
}

// A round badge with the kind's glyph, its rim white so it stands off any background.
void KindBadge(SvgDocument& doc, const Kind& kind) {
    const double cx = doc.Width() / 2;
    const double cy = doc.Height() / 2;
    const double r = doc.Short() / 2;
    doc.Circle(cx, cy, r, {std::string(kWhite)});
    // The body takes 88 percent of the radius and leaves the rest as the rim. In a 100 by 100
    // document the white circle has radius 50, the body 44, and the glyph box is 52.5 wide, raised
    // by 2.
    RoundBody(doc, cx, cy, r * 0.88, *kind.tone);
    const double size = r * 1.05;
    Glyph(doc, kind.glyph, cx - size / 2, cy - size / 2 - r * 0.04, size, kWhite, kind.tone->dark);
}

// Each ray is a triangle from the centre that fills half of its slot: 12 rays give slots of 30
// degrees, 15 lit and 15 empty. They form one path so that a single gradient spans the burst. With
// a ray count divisible by four, as both callers use, points fall at 0, 90, 180 and 270 degrees,
// which keeps the path's box, and so the gradient's centre, on the hub.
void Shine(SvgDocument& doc, std::string_view color, int rays, double opacity) {
    const double cx = doc.Width() / 2;
    const double cy = doc.Height() / 2;
    const double reach = doc.Short() / 2;
    std::string d;
    for (int i = 0; i < rays; ++i) {
        const double a0 = 2 * std::numbers::pi * i / rays;
        const double a1 = a0 + std::numbers::pi / rays;
        d += "M" + SvgNumber(cx) + " " + SvgNumber(cy) + " L" +
             SvgNumber(cx + reach * std::cos(a0)) + " " + SvgNumber(cy + reach * std::sin(a0)) +
             " L" + SvgNumber(cx + reach * std::cos(a1)) + " " +
             SvgNumber(cy + reach * std::sin(a1)) + " Z ";
    }
    doc.Path(d, {doc.Radial({{0.0, color, opacity}, {1.0, color, 0.0}})});
}

// A word banner: the label carries the word; a burst of sparkles marks the praise.
void PraiseBanner(SvgDocument& doc, const Tone& tone, int sparkles) {
    const double w = doc.Width();
    const double h = doc.Height();
    SvgDocument& d = doc;
    // Ribbon fills the whole document, so it is squeezed to 70 percent of the height and moved
    // down by 15 percent, which leaves strips above and below for the sparkles.
    d.Group("translate(0 " + SvgNumber(h * 0.15) + ") scale(1 0.7)");
    Ribbon(d, tone);
    d.EndGroup();
    for (int i = 0; i < sparkles; ++i) {
        // Multiplying by 37 modulo 100 scatters the sparkles the same way on every run: i of 0, 1,
        // 2, 3 gives 0, 37, 74, 11, so x lands at 0.08, 0.39, 0.70 and 0.17 of the width.
        const double x = w * (0.08 + 0.84 * ((i * 37) % 100) / 100.0);
        const double y = (i % 2 == 0) ? h * 0.12 : h * 0.9;
        doc.Path(SparklePath(x, y, std::min(w, h) * (0.06 + 0.02 * (i % 3))),
                 {std::string(kWhite)});
    }
}

void Stars(SvgDocument& doc, int lit) {
    const double w = doc.Width();
    const double h = doc.Height();
    // The divisor leaves room for three stars spaced 1.05 s apart. At 330 by 100, s is 100, the
    // outer stars are 86 wide and the row runs from x 17 to 313.
    const double s = std::min(w / 3.3, h);
    for (int i = 0; i < 3; ++i) {
        const double lift = i == 1 ? 0.0 : s * 0.14;
        const double size = i == 1 ? s : s * 0.86;
        const double x = w / 2 + (i - 1) * s * 1.05 - size / 2;
        Icon(doc, i < lit ? "star_gold" : "star_grey", x, (h - size) / 2 + lift, size);
    }
}

void Cell(SvgDocument& doc, const Tone& tone, std::string_view glyph) {
    const double s = doc.Short();
    ButtonBody(doc, 0, 0, doc.Width(), doc.Height(), tone, CornerRadius(s, 0.22, 20));
    if (!glyph.empty()) {
        Glyph(doc, glyph, (doc.Width() - s * 0.5) / 2, (doc.Height() - s * 0.5) / 2 - s * 0.04,
              s * 0.5, kWhite, tone.dark);
    }
}

bool DrawMap(SvgDocument& doc, std::string_view name) {
    const double w = doc.Width();
    const double h = doc.Height();
    const double s = doc.Short();
    if (name.starts_with("mode_")) {
        // Skips the five characters of the prefix: mode_hard looks up hard.
        const Kind* kind = FindKind(name.substr(5));
        if (kind == nullptr) {
            return false;
        }
        KindBadge(doc, *kind);
    } else if (name == "node_base") {
        doc.Ellipse(w / 2, h * 0.56, w / 2, h * 0.44, {std::string(kInk), 0.3});
        doc.Ellipse(w / 2, h * 0.5, w / 2 * 0.96, h * 0.44,
                    {doc.Linear({{0.0, "#ffffff"}, {1.0, "#d9dcf0"}})});
        doc.Ellipse(w / 2, h * 0.5, w * 0.36, h * 0.32,
                    {doc.Linear({{0.0, kBlue.light}, {1.0, kBlue.base}})});
    } else if (name == "done") {
        // Dereferenced without a test because the win row is in the table; removing that row would
        // make this a null dereference.
        KindBadge(doc, *FindKind("win"));
    } else if (name == "glow") {
        Glow(doc, kWhite, 0.85);
    } else if (name == "avatar") {
        doc.Box((w - s) / 2, (h - s) / 2, s);
        Paint pin;
        pin.fill = doc.Linear({{0.0, kPink.light}, {1.0, kPink.dark}});
        pin.stroke = std::string(kInk);
        pin.strokeWidth = 5;
        doc.Path(
            "M50 96 C36 76 16 60 16 38 C16 18 32 4 50 4 C68 4 84 18 84 38 C84 60 64 76 50 "
            "96 Z",
            pin);
        doc.Circle(50, 38, 22, {std::string(kWhite)});
        doc.EndGroup();
        // Glyph is given document units here, so it comes after EndGroup; inside the group it
        // would be scaled twice. Its box is centred at 0.5 s and 0.38 s, which is the white
        // circle's centre, (50, 38) in the design box.
        Glyph(doc, "person", (w - s) / 2 + s * 0.35, (h - s) / 2 + s * 0.23, s * 0.3, kPink.base);
    } else if (name == "avatar_shadow") {
        doc.Ellipse(w / 2, h / 2, w / 2, h / 2,
                    {doc.Radial({{0.0, kWhite, 1.0}, {0.6, kWhite, 0.7}, {1.0, kWhite, 0.0}})});
    } else {
        return false;
    }
    return true;
}

bool DrawPraise(SvgDocument& doc, std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, const Tone*>, 7> praise = {
        {{"great", &kGreen},
         {"awesome", &kBlue},
         {"excellent", &kPurple},
         {"fantastic", &kOrange},
         {"incredible", &kPink},
         {"wonderful", &kTeal},
         {"crazy", &kRed}}};
    for (std::size_t i = 0; i < praise.size(); ++i) {
        if (praise[i].first == name) {
            // Sparkle counts cycle through 4, 5 and 6 with the row, so reordering the table
            // changes the pictures.
            PraiseBanner(doc, *praise[i].second, 4 + static_cast<int>(i % 3));
            return true;
        }
    }
    return false;
}

bool DrawVictory(SvgDocument& doc, std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, const Tone*>, 6> words = {
        {{"great", &kGreen},
         {"awesome", &kBlue},
         {"excellent", &kPurple},
         {"amazing", &kOrange},
         {"perfect", &kGold},
         {"unbelievable", &kPink}}};
    if (name == "stars") {
        Stars(doc, 3);
        return true;
    }
    for (const auto& [word, tone] : words) {
        if (word == name) {
            PraiseBanner(doc, *tone, 6);
            return true;
        }
    }
    return false;
}

bool DrawFx(SvgDocument& doc, std::string_view name) {
    const double w = doc.Width();
    const double h = doc.Height();
    if (name == "shine") {
        Shine(doc, kWhite, 12, 0.8);
    } else if (name == "sparkle") {
        doc.Path(SparklePath(w / 2, h / 2, doc.Short() / 2), {std::string(kWhite)});
        doc.Circle(w / 2, h / 2, doc.Short() * 0.12, {std::string(kWhite)});
    } else if (name == "glow") {
        Glow(doc, kWhite, 0.9);
    } else if (name == "chest_burst") {
        Shine(doc, "#fff1a8", 16, 0.9);
        for (int i = 0; i < 10; ++i) {
            // Ten sparkles stand 36 degrees apart, turned by 0.3 radians, about 17 degrees, so the
            // first falls in a gap between rays; i % 3 cycles through three distances.
            const double a = 2 * std::numbers::pi * i / 10 + 0.3;
            const double r = doc.Short() * (0.28 + 0.12 * (i % 3));
            doc.Path(SparklePath(w / 2 + r * std::cos(a), h / 2 + r * std::sin(a),
                                 doc.Short() * (0.03 + 0.01 * (i % 2))),
                     {std::string(kWhite)});
        }
    } else if (name == "reward_shine") {
        doc.Ellipse(
            w / 2, h / 2, w / 2, h / 2,
            {doc.Radial({{0.0, "#fff6b0", 0.85}, {0.5, "#fff6b0", 0.3}, {1.0, "#fff6b0", 0.0}})});
        for (int i = 0; i < 8; ++i) {
            // Different multipliers for x and y keep the sparkles from lining up, and both are
            // fixed, so the picture repeats exactly. For i of 1 the terms are 53 and 31, which
            // gives 0.524 of the width and 0.386 of the height.
            doc.Path(SparklePath(w * (0.1 + 0.8 * ((i * 53) % 100) / 100.0),
                                 h * (0.2 + 0.6 * ((i * 31) % 100) / 100.0), h * 0.06),
                     {std::string(kWhite)});
        }
    } else {
        return false;
    }
    return true;
}

bool DrawAdventure(SvgDocument& doc, std::string_view name) {
    if (name == "bar_back") {
        Bar(doc, nullptr);
    } else if (name == "bar_fill") {
        Bar(doc, &kYellow);
    } else if (name == "cell_none") {
        Cell(doc, kGrey, "");
    } else if (name == "cell_normal") {
        Cell(doc, kBlue, "");
    } else if (name == "cell_win") {
        Cell(doc, kGreen, "tick");
    } else if (name == "cup_active" || name == "cup_normal") {
        return DrawLeague(doc, name == "cup_active" ? "cup_2" : "tier_off_0");
    } else {
        return false;
    }
    return true;
}

bool DrawEndGame(SvgDocument& doc, std::string_view name) {
    const double s = doc.Short();
    const double x = (doc.Width() - s) / 2;
    const double y = (doc.Height() - s) / 2;
    // Tested before any drawing, so an unknown name leaves the document untouched. From here on, a
    // name that is not out_of_time must be out_of_move.
    if (name != "out_of_time" && name != "out_of_move") {
        return false;
    }
    doc.Circle(doc.Width() / 2, doc.Height() / 2, s / 2,
               {doc.Radial({{0.0, "#ffffff", 0.9}, {0.7, "#ffffff", 0.5}, {1.0, "#ffffff", 0.0}})});
    Icon(doc, name == "out_of_time" ? "clock" : "screw", x + s * 0.12, y + s * 0.1, s * 0.72);
    const double r = s * 0.17;
    // The badge goes on after the icon so that it covers the lower right. With s of 100 it has
    // radius 17 around (76, 74), and so stays inside the square.
    RoundBody(doc, x + s * 0.76, y + s * 0.74, r, kRed);
    Glyph(doc, "close", x + s * 0.76 - r * 0.55, y + s * 0.74 - r * 0.6, r * 1.1, kWhite,
          kRed.dark);
    return true;
}

bool DrawAds(SvgDocument& doc, std::string_view name) {
    if (name == "native_ad") {
        return DrawHouse(doc, "native_image");
    }
    if (name == "native_placeholder") {
        Panel(doc, 0, 0, doc.Width(), doc.Height(), {"#ffffff", "#eef0f6", "#c4c8d6"},
              CornerRadius(doc.Short(), 0.12, 20));
        const double s = doc.Short() * 0.6;
        doc.Rect(doc.Short() * 0.2, (doc.Height() - s) / 2, s, s, s * 0.22,
                 {std::string(kGrey.base), 0.6});
        doc.Rect(doc.Short() * 0.3 + s, doc.Height() * 0.3, doc.Width() * 0.4, doc.Height() * 0.12,
                 doc.Height() * 0.06, {std::string(kGrey.base), 0.5});
        doc.Rect(doc.Short() * 0.3 + s, doc.Height() * 0.55, doc.Width() * 0.28,
                 doc.Height() * 0.12, doc.Height() * 0.06, {std::string(kGrey.base), 0.35});
        return true;
    }
    return false;
}

bool DrawSplash(SvgDocument& doc, std::string_view name) {
    if (name == "background") {
        SplashBackdrop(doc);
    } else if (name == "logo") {
        Logo(doc);
    } else if (name == "loading_frame") {
        Bar(doc, nullptr);
    } else if (name == "loading_fill") {
        Bar(doc, &kYellow);
    } else {
        return false;
    }
    return true;
}

}  // namespace

bool DrawFamily(SvgDocument& doc, std::string_view family, std::string_view name) {
    if (family == "league") {
        return DrawLeague(doc, name);
    }
    if (family == "flags") {
        if (name == "background") {
            Pennant(doc, kNavy, "");
            return true;
        }
        // Kinds are tried before country codes. They cannot hide one, since the shortest kind name
        // has three letters and DrawFlag accepts exactly two.
        if (const Kind* kind = FindKind(name)) {
            Pennant(doc, *kind->tone, kind->glyph);
            return true;
        }
        return DrawFlag(doc, name);
    }
    if (family == "level_kind") {
        const Kind* kind = FindKind(name);
        // These two kinds have rows in the table but no picture in this family, although mode_win
        // and mode_normal do work under map.
        if (kind == nullptr || kind->name == "win" || kind->name == "normal") {
            return false;
        }
        KindBadge(doc, *kind);
        return true;
    }
    if (family == "house") {
        return DrawHouse(doc, name);
    }
    if (family == "map") {
        return DrawMap(doc, name);
    }
    if (family == "praise") {
        return DrawPraise(doc, name);
    }
    if (family == "victory") {
        return DrawVictory(doc, name);
    }
    if (family == "fx") {
        return DrawFx(doc, name);
    }
    if (family == "adventure") {
        return DrawAdventure(doc, name);
    }
    if (family == "endgame") {
        return DrawEndGame(doc, name);
    }
    if (family == "ads") {
        return DrawAds(doc, name);
    }
    if (family == "splash") {
        return DrawSplash(doc, name);
    }
    if (family == "native") {
        return DrawNative(doc, name);
    }
    if (family == "skins") {
        return DrawSkinGroup(doc, name);
    }
    if (family == "hops") {
        return DrawNutSkin(doc, name);
    }
    if (family == "bg" && name == "home") {
        HomeBackdrop(doc);
        return true;
    }
    if (family == "theme") {
        // The in-game backdrop before a theme is applied: "bg_1" is the first theme's.
        const std::optional<int> n = NumberAfter(name, "bg_");
        // Names count from 1 and themes from 0, so bg_1 asks for theme 0. The lower test keeps
        // bg_0 from asking for theme -1, and ThemeScene's own answer decides the upper end.
        return n && *n >= 1 && ThemeScene(doc, *n - 1);
    }
    return false;
}

}  // namespace app::art
