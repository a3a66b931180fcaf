// The league's pictures: a cup, tab, title ribbon and panels per tier (bronze, silver, gold,
// platinum, diamond, master), the podium and medals of the top three, and the rows.
#include <array>
#include <cmath>
#include <numbers>

#include "app/art/SvgArt.h"
#include "app/art/SvgFamilies.h"

namespace app::art {
namespace {

constexpr Tone kPlatinum{"#e6fffb", "#7fe0d8", "#2f9c9a"};
constexpr Tone kDiamond{"#c8e6ff", "#5aa4ff", "#2a5ec8"};
constexpr Tone kMaster{"#f0c8ff", "#b65cf0", "#6a2aa8"};
constexpr int kTiers = 6;

const Tone& TierTone(int tier) {
    static const std::array<const Tone*, kTiers> tones = {&kBronze,   &kSilver,  &kGold,
                                                          &kPlatinum, &kDiamond, &kMaster};
    return *tones[static_cast<std::size_t>(tier)];
}

// This family's outline width, in units of its 100-unit box.
Paint LeagueOutline(std::string fill, double width = 5.0) {
    return Outlined(std::move(fill), width);
}

void CentredBox(SvgDocument& doc) {
    const double s = doc.Short();
    doc.Box((doc.Width() - s) / 2, (doc.Height() - s) / 2, s);
}

// A cup; higher tiers grow wings of laurel and a gem.
void Cup(SvgDocument& doc, int tier) {
    const Tone& tone = TierTone(tier);
    CentredBox(doc);
    Paint handles;
    handles.stroke = std::string(kInk);
    handles.strokeWidth = 11;
    doc.Path("M26 24 H12 C12 42 20 48 32 50 M74 24 H88 C88 42 80 48 68 50", handles);
    handles.stroke = std::string(tone.dark);
    handles.strokeWidth = 5;
    doc.Path("M26 24 H12 C12 42 20 48 32 50 M74 24 H88 C88 42 80 48 68 50", handles);
    doc.Path("M24 10 H76 V34 C76 54 64 64 50 64 C36 64 24 54 24 34 Z",
             LeagueOutline(
                 doc.Linear({{0.0, tone.light}, {0.5, tone.base}, {1.0, tone.dark}}, 0, 0, 1, 0)));
    doc.Path("M32 16 H42 V40 C42 48 38 52 34 50 C32 46 32 40 32 34 Z", {std::string(kWhite), 0.45});
    doc.Rect(43, 62, 14, 14, 2, LeagueOutline(std::string(tone.dark), 4));
    doc.Rect(28, 74, 44, 16, 5, LeagueOutline(doc.Linear({{0.0, "#6a4a8a"}, {1.0, "#3a2f6b"}}), 4));
    doc.Rect(38, 79, 24, 6, 2, {std::string(tone.base)});
    if (tier >= 3) {
        doc.Path(StarPath(50, 34, 13, 6), LeagueOutline(std::string(kWhite), 3));
    }
    doc.EndGroup();
}

// A round medal on a ribbon, for first, second and third place.
void Medal(SvgDocument& doc, const Tone& tone, int place) {
    CentredBox(doc);
    doc.Path("M30 4 H46 L56 40 H40 Z", LeagueOutline(std::string(kBlue.base), 4));
    doc.Path("M70 4 H54 L44 40 H60 Z", LeagueOutline(std::string(kRed.base), 4));
    doc.Circle(50, 62, 32, LeagueOutline(doc.Linear({{0.0, tone.light}, {1.0, tone.dark}})));
    doc.Circle(50, 62, 23, {doc.Linear({{0.0, tone.dark}, {1.0, tone.base}})});
    // Pips for the place: one, two or three little stars.
    Paint pip{std::string(kWhite)};
    pip.stroke = std::string(tone.dark);
    pip.strokeWidth = 2;
    for (int i = 0; i < place; ++i) {
        const double x = 50 + (i - (place - 1) / 2.0) * 14;
        doc.Path(StarPath(x, 63, 8, 3.6), pip);
    }
    doc.EndGroup();
}

// A shield badge: a tier's mark, and (without its star) the place badge of the ranking rows.
void Shield(SvgDocument& doc, const Tone& tone, bool lit, bool star = true) {
    CentredBox(doc);
    const Tone& body = lit ? tone : kGrey;
    doc.Path("M50 6 L88 18 V46 C88 70 70 86 50 94 C30 86 12 70 12 46 V18 Z",
             LeagueOutline(doc.Linear({{0.0, body.light}, {0.6, body.base}, {1.0, body.dark}})));
    doc.Path("M50 16 L78 25 V46 C78 64 66 76 50 83 C34 76 22 64 22 46 V25 Z",
             {std::string(body.dark), 0.35});
    if (star) {
        doc.Path(StarPath(50, 50, 20, 9), {std::string(lit ? kWhite : kGrey.light)});
    }
    doc.EndGroup();
}

// A podium block with its place shown as pips.
void Podium(SvgDocument& doc, int place) {
    const Tone& tone = place == 1 ? kGold : place == 2 ? kSilver : kBronze;
    const double w = doc.Width();
    const double h = doc.Height();
    const double top = h * 0.55;
    doc.Path("M" + SvgNumber(w * 0.12) + " " + SvgNumber(top) + " L" + SvgNumber(w * 0.88) + " " +
                 SvgNumber(top) + " L" + SvgNumber(w) + " " + SvgNumber(top + h * 0.08) + " H0 Z",
             {std::string(tone.light)});
    art::ButtonBody(doc, 0, top + h * 0.08, w, h - top - h * 0.08, tone, CornerRadius(w, 0.06, 12));
    const double pip = std::min(w, h) * 0.09;
    for (int i = 0; i < place; ++i) {
        doc.Path(StarPath(w / 2 + (i - (place - 1) / 2.0) * pip * 2.4, top + (h - top) * 0.5, pip,
                          pip * 0.45),
                 {std::string(kWhite), 0.9});
    }
}

// A tier's title: a ribbon in the tier's colour with a small cup-star at each end.
void Title(SvgDocument& doc, int tier) {
    Ribbon(doc, TierTone(tier));
}

// The panel behind a tier's rows; `inner` is the lighter body under the header.
void TierPanel(SvgDocument& doc, int tier, bool inner) {
    const Tone& tone = TierTone(tier);
    const double r = CornerRadius(doc.Short(), 0.1, 24);
    if (inner) {
        doc.Rect(0, 0, doc.Width(), doc.Height(), r, {std::string(tone.dark), 0.5});
        doc.Rect(doc.Short() * 0.02, doc.Short() * 0.02, doc.Width() - doc.Short() * 0.04,
                 doc.Height() - doc.Short() * 0.04, r,
                 {doc.Linear({{0.0, tone.light, 0.9}, {1.0, "#ffffff", 0.9}})});
        return;
    }
    Panel(doc, 0, 0, doc.Width(), doc.Height(), tone, r);
}

// The rank guide: a podium with the cups above it, explaining the league at a glance.
void Guide(SvgDocument& doc) {
    Panel(doc, 0, 0, doc.Width(), doc.Height(), {"#ffffff", "#eaf4ff", "#9ab8e6"},
          CornerRadius(doc.Short(), 0.06, 24));
    const double s = doc.Short() * 0.5;
    const double cx = doc.Width() / 2;
    const double base = doc.Height() * 0.78;
    const std::array<std::pair<double, double>, 3> steps = {
        {{-0.62, 0.22}, {0.0, 0.32}, {0.62, 0.16}}};
    const std::array<const Tone*, 3> tones = {&kSilver, &kGold, &kBronze};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const double x = cx + steps[i].first * s - s * 0.28;
        const double height = steps[i].second * doc.Height();
        ButtonBody(doc, x, base - height, s * 0.56, height, *tones[i], s * 0.05);
        doc.Box(x + s * 0.06, base - height - s * 0.48, s * 0.44);
        doc.Path(StarPath(50, 50, 44, 20),
                 LeagueOutline(doc.Linear({{0.0, tones[i]->light}, {1.0, tones[i]->dark}})));
        doc.EndGroup();
    }
}

}  // namespace

bool DrawLeague(SvgDocument& doc, std::string_view name) {
    const auto tier = [&](std::string_view prefix) -> std::optional<int> {
        const std::optional<int> n = NumberAfter(name, prefix);
        if (n && *n >= 0 && *n < kTiers) {
            return n;
        }
        return std::nullopt;
    };
    if (const auto n = tier("cup_")) {
        Cup(doc, *n);
    } else if (const auto on = tier("tier_on_")) {
        Shield(doc, TierTone(*on), true);
    } else if (const auto off = tier("tier_off_")) {
        Shield(doc, TierTone(*off), false);
    } else if (const auto title = tier("title_")) {
        Title(doc, *title);
    } else if (const auto mid = tier("mid_")) {
        TierPanel(doc, *mid, false);
    } else if (const auto mid2 = tier("mid2_")) {
        TierPanel(doc, *mid2, true);
    } else if (name == "medal_1") {
        Medal(doc, kGold, 1);
    } else if (name == "medal_2") {
        Medal(doc, kSilver, 2);
    } else if (name == "medal_3") {
        Medal(doc, kBronze, 3);
    } else if (name == "badge") {
        // The place badge of rows 4 and down: plain, as the place number sits on it.
        Shield(doc, kBlue, true, false);
    } else if (name == "podium_1" || name == "podium_2" || name == "podium_3") {
        Podium(doc, name.back() - '0');
    } else if (name == "row_frame") {
        // Tinted per tier by the row's colour, so it is drawn light.
        Panel(doc, 0, 0, doc.Width(), doc.Height(), {"#ffffff", "#f4f4f4", "#bdbdbd"},
              CornerRadius(doc.Short(), 0.22, 20));
    } else if (name == "row_bar") {
        doc.Rect(0, 0, doc.Width(), doc.Height(), doc.Height() / 2, {"#d8d8d8"});
        doc.Rect(doc.Height() * 0.08, doc.Height() * 0.08, doc.Width() - doc.Height() * 0.16,
                 doc.Height() * 0.7, doc.Height() * 0.35,
                 {doc.Linear({{0.0, "#ffffff"}, {1.0, "#f0f0f0"}})});
    } else if (name == "guide") {
        Guide(doc);
    } else {
        return false;
    }
    return true;
}

}  // namespace app::art
