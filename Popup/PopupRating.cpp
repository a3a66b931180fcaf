/*
 * Asks for a star rating and leads the player through up to three pages that share one set of
 * nodes. ShowRating starts at the stars, and ButtonStar waits briefly before it goes on to the
 * feedback page or to the platform's review flow. Both routes end at ShowThank, which also offers
 * the store page. Delayed steps are scheduled with the popup as owner, so StopAll can cancel them
 * when it is reopened, closed or destroyed.
 */
#include "Popup/PopupRating.h"

#include <string>

#include "Popup/MetaLayout.h"
#include "Popup/UIManager.h"
#include "board/SceneServices.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeDirectory.h"
#include "platform/review/InAppReview.h"
#include "platform/web/WebBrowser.h"

namespace boltwise {

namespace {
constexpr const char* kOwner = "PopupRating";
}  // namespace

PopupRating::PopupRating(UIManager& uiManager, engine::ui::Node& parent)
    : PopupView(kOwner, meta::PopupRoot(parent, kOwner)), ui(uiManager) {
    objPopup = &meta::Panel(Root(), {920, 1100});
    imgLike = &meta::Picture(*objPopup, "imgLike", iconLike, {0, 300}, {300, 300});
    txtContent =
        &meta::Text(*objPopup, "txtContent", std::string(content_rateus), {0, 20}, {820, 200}, 48);
    objStars = &meta::Place(*objPopup, "objStars", {0, -250}, {820, 160});
    for (int i = 0; i < kStars; ++i) {
        // Stars are numbered from 1 for the player and from 0 in the array, so star[0] is "star1"
        // and calls ButtonStar(1).
        star[i] = &meta::Press(*objStars, "star" + std::to_string(i + 1), starFail,
                               {-320.0f + 160.0f * static_cast<float>(i), 0}, {140, 140},
                               [this, i] { ButtonStar(i + 1); });
    }
    objFeedback = &meta::Place(*objPopup, "objFeedback", {0, -280}, {820, 300});
    engine::ui::Node& feedback =
        meta::Picture(*objFeedback, "inputFeedback", "ui/input", {0, 60}, {760, 140});
    feedback.AddLabel("").fontSize = 40;
    feedback.AddTextInput().placeholder = "Tell us what to improve";
    engine::ui::Node& send = meta::Press(*objFeedback, "btnSend", "ui/btn_green", {0, -90},
                                         {360, 120}, "SEND", 48, [this] { ClickFeedBack(); });
    objFeedback->SetActive(false);
    // The thank-you page also offers the store's own page, for a player who wants to write
    // a review there.
    btnStore = &meta::Press(*objPopup, "btnStore", "ui/btn_blue", {0, -400}, {520, 130},
                            "RATE ON THE STORE", 44, [this] { DirectlyOpen(); });
    btnStore->SetActive(false);
    btnClose = &meta::CloseButton(*objPopup, [this] { ClosePopUp(); });

    using Kind = UILayoutConfig::Kind;
    // These helpers keep the node's address, so the layouts are valid only while the nodes built
    // above exist.
    const auto show = [](engine::ui::Node& node, bool active) {
        return UILayoutConfig::RectData{Kind::Active, &node, {}, {}, active};
    };
    const auto place = [](engine::ui::Node& node, engine::Vec2 at) {
        return UILayoutConfig::RectData{Kind::AnchorPosition, &node, at, {}, true};
    };
    const auto resize = [](engine::ui::Node& node, engine::Vec2 size) {
        return UILayoutConfig::RectData{Kind::SizeDelta, &node, {}, size, true};
    };
    // The stars under the question; the feedback box under a smaller picture; the thanks
    // with a big heart and the text below it.
    uiLayout.typeLayout = {
        {"RATE",
         {show(*objStars, true), show(*objFeedback, false), show(*btnStore, false),
          place(*imgLike, {0, 300}), resize(*imgLike, {300, 300}), place(*txtContent, {0, 20})}},
        {"FEEDBACK",
         {show(*objStars, false), show(*objFeedback, true), show(*btnStore, false),
          place(*imgLike, {0, 340}), resize(*imgLike, {220, 220}), place(*txtContent, {0, 120})}},
        {"THANK",
         {show(*objStars, false), show(*objFeedback, false), show(*btnStore, true),
          place(*imgLike, {0, 220}), resize(*imgLike, {360, 360}), place(*txtContent, {0, -180})}},
    };

    // Keys of pressable nodes match the methods they run, with the star's number added, as in
    // ButtonStar1.
    auto& directory = ui.services.directory;
    directory.Add(kOwner, "objPopup", *objPopup);
    directory.Add(kOwner, "txtContent", *txtContent);
    directory.Add(kOwner, "imgLike", *imgLike);
    for (int i = 0; i < kStars; ++i) {
        directory.Add(kOwner, "ButtonStar" + std::to_string(i + 1), *star[i]);
    }
    directory.Add(kOwner, "ClickFeedBack", send);
    directory.Add(kOwner, "ClosePopUp", *btnClose);
    directory.Add(kOwner, "DirectlyOpen", *btnStore);

    // Without a review service reviewClient stays empty, and RateAndReview takes that as the sign
    // to go straight to the thanks.
    if (platform::InAppReview* review = ui.services.review) {
        // The flow has two steps: request the review information, then launch with it. Each
        // outcome calls done once, with false if either step fails. True says that the launch went
        // through, not that the player wrote a review. The inner callbacks hold their own copies
        // of review and done, as they may run after this function has returned.
        reviewClient = [review](std::function<void(bool)> done) {
            review->RequestReviewFlow([review, done](engine::Expected<platform::ReviewInfo> info) {
                if (!info) {
                    engine::Log::Warning("PopupRating: no review flow: " + info.error());
                    done(false);
                    return;
                }
                review->LaunchReviewFlow(info.value(), [done](engine::Status launched) {
                    if (!launched.ok()) {
                        engine::Log::Warning("PopupRating: the review did not launch: " +
                                             launched.error());
                    }
                    done(launched.ok());
                });
            });
        };
    }
}

// Scheduled steps capture this and would otherwise run on a destroyed popup.
PopupRating::~PopupRating() {
    ui.services.scheduler.StopAll(this);
}

// Cancelling comes first, so a star tapped before the popup was reopened cannot replace the fresh
// question page. The stars are reset here because ShowRate changes only the layout, the text and
// the picture.
void PopupRating::ShowRating() {
    ui.services.scheduler.StopAll(this);
    ui.ShowPopup(*this);
    for (engine::ui::Node* each : star) {
        each->GetImage()->sprite = starFail;
    }
    ShowRate();
}

void PopupRating::SetLayout(std::string_view id) {
    // Each layout sets the same six properties, so any page can follow any other without
    // leftovers. Going from the thanks back to the question, for example, returns the picture from
    // 360 to 300 units and hides the store button.
    uiLayout.SetCurrentLayout(id);
}

void PopupRating::ShowRate() {
    SetLayout("RATE");
    txtContent->GetLabel()->text = std::string(content_rateus);
    imgLike->GetImage()->sprite = iconLike;
}

void PopupRating::ShowFeedBack() {
    SetLayout("FEEDBACK");
    txtContent->GetLabel()->text = std::string(content_feedback);
}

void PopupRating::ShowThank() {
    SetLayout("THANK");
    txtContent->GetLabel()->text = std::string(content_thank);
    imgLike->GetImage()->sprite = iconHeart;
}

void PopupRating::ButtonStar(int index) {
    for (int i = 0; i < kStars; ++i) {
        // Fills the stars up to the tapped one: index 3 turns positions 0, 1 and 2 gold.
        star[i]->GetImage()->sprite = i < index ? starGold : starFail;
    }
    // A second tap within the delay replaces the first, so the player can correct the rating and
    // only the last tap counts.
    ui.services.scheduler.StopAll(this);
    ui.services.scheduler.RunAfter(
        kStarDelay,
        [this, index] {
            // Only the highest star goes on to the review; a lower one opens the feedback page and
            // leaves RATED unwritten.
            if (index < kStars) {
                ShowFeedBack();
                return;
            }
            RateAndReview();
            // This does not wait for the review's answer, so the rating is recorded even if the
            // review does not launch. A failed write is logged and the flow carries on.
            const auto stored = ui.services.store.SetInt(RATED, 1);
            if (!stored.ok()) {
                engine::Log::Error("PopupRating: could not store the rating: " + stored.error());
            }
        },
        this);
}

void PopupRating::DirectlyOpen() {
    // Both a browser service and an address are needed; without either one the press is logged and
    // the page stays as it is.
    if (ui.services.web == nullptr || ui.services.storeAddress.empty()) {
        engine::Log::Error("PopupRating: no store page to open on this platform");
        return;
    }
    ui.services.web->OpenURL(ui.services.storeAddress);
}

void PopupRating::ClickFeedBack() {
    ShowThank();
}

void PopupRating::RateAndReview() {
    if (!reviewClient) {
        ShowThank();
        return;
    }
    // The answer can arrive late, and StopAll reaches scheduler jobs but not this callback, which
    // is why it goes through lifetime_.Guard. A failed launch brings the thanks at once; a
    // successful one delays them by kThankDelay.
    reviewClient(lifetime_.Guard([this](bool launched) {
        if (!launched) {
            ShowThank();
            return;
        }
        ui.services.scheduler.RunAfter(
            kThankDelay, [this] { ShowThank(); }, this);
    }));
}

void PopupRating::ClosePopUp() {
    // Drops a pending star or thank-you step, which would otherwise change the page after the
    // popup was closed.
    ui.services.scheduler.StopAll(this);
    ui.HidePoup(*this);
}

}  // namespace boltwise
