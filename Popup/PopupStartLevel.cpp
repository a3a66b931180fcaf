#include "Popup/PopupStartLevel.h"

#include "Popup/PlayLayout.h"
#include "Popup/UIManager.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeDirectory.h"

namespace boltwise {

namespace {

constexpr const char* kOwner = "PopupStartLevel";

struct Banner {
    TypeLevel kind;
    const char* title;
    int icon;
    const char* state;
};

// The icon number is an index into spritesIcon, so reordering those pictures means changing it
// here: Time Rush uses entry 3, whatever its place in this table.
constexpr Banner kBanners[] = {
    {TypeLevel::Hiden, "Hidden Crew", 1, "Icon_Hidden"},
    {TypeLevel::SpecialLevel, "special level", 4, "Icon_Special"},
    {TypeLevel::Time, "Time Rush", 3, "Icon_Time"},
    {TypeLevel::Move, "steps challenge", 2, "Icon_Step"},
    {TypeLevel::Hard, "hard level", 0, "Icon_Hard"},
};

}  // namespace

PopupStartLevel::PopupStartLevel(UIManager& ui_, engine::ui::Node& parent) : ui(ui_) {
    using namespace layout;
    objStart = &Picture(parent, "PopupStartLevel", "ui/level_kind_banner", {0.5f, 0.5f}, {0, 250},
                        {1000, 360});
    objStart->GetImage()->preserveAspect = false;
    imgIcon = &Picture(*objStart, "imgIcon", spritesIcon[0], {0.5f, 0.5f}, {0, 60}, {200, 200});
    txtLevel = &Text(*objStart, "txtLevel", "", {0.5f, 0.5f}, {0, -110}, {900, 100}, 68);
    ui.services.directory.Add(kOwner, "objStart", *objStart);
    ui.services.directory.Add(kOwner, "txtLevel", *txtLevel);
    objStart->SetActive(false);
}

PopupStartLevel::~PopupStartLevel() {
    // The pending timer captures this, so it must be stopped before the object goes. ShowBar
    // passes this as the timer's owner for that purpose.
    ui.services.scheduler.StopAll(this);
}

void PopupStartLevel::ShowBar(TypeLevel typeLevel) {
    for (const Banner& banner : kBanners) {
        if (banner.kind != typeLevel) {
            continue;
        }
        objStart->SetActive(true);
        txtLevel->GetLabel()->text = banner.title;
        imgIcon->GetImage()->sprite = spritesIcon[static_cast<std::size_t>(banner.icon)];
        imgIcon->SetNativeSize();
        animatorState = banner.state;
        // Playing the state from its start also restarts the time to its end.
        hide_.Cancel();
        hide_ = ui.services.scheduler.RunAfter(
            kBannerSeconds, [this] { HideObject(); }, this);
        return;
    }
    // A plain or creative level has nothing to announce: an empty banner would only carry the
    // last kind's icon and, with no animation to end it, stay over the board for good.
    HideObject();
}

void PopupStartLevel::HideObject() {
    hide_.Cancel();
    objStart->SetActive(false);
}

}  // namespace boltwise
