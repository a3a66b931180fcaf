#include "app/core/FrameRenderer.h"

#include <algorithm>
#include <cmath>

#include "Popup/PlayUI.h"
#include "Popup/PopupSetting.h"
#include "Popup/UIManager.h"
#include "app/art/SpriteAtlas.h"
#include "app/board/BoardRenderer.h"
#include "board/GameManager.h"
#include "data/Database.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/NodeDirectory.h"
#include "game/Launch.h"
#include "game/World.h"

namespace app {

namespace {

/// Behind everything, seen only where a background picture is missing: a deep blue-grey
/// close to the themes' own, so a missing picture does not flash.
constexpr SDL_Color kClear{28, 34, 52, 255};

/// The interface's own background pictures; the frame draws the theme's behind the board
/// instead, where the board can go over it.
constexpr const char* kBackgroundNodes[] = {"UIManager/imgBG", "UIManager/imgBGPC"};
/// The home screen's own picture, over the theme's.
constexpr const char* kHomeBackground = "HomeUI/BGHome";

}  // namespace

engine::Expected<std::unique_ptr<FrameRenderer>> FrameRenderer::Create(SDL_Renderer* renderer,
                                                                       const FontFiles& fonts) {
    auto text = TextCache::Open(renderer, fonts);
    if (!text) {
        return engine::Error{text.error()};
    }
    return std::unique_ptr<FrameRenderer>(new FrameRenderer(renderer, std::move(text).value()));
}

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, std::unique_ptr<TextCache> text)
    : renderer_(renderer),
      text_(std::move(text)),
      atlas_(std::make_unique<SpriteAtlas>(renderer)),
      board_(std::make_unique<BoardRenderer>(renderer)),
      scene_(std::make_unique<SceneDrawer>(renderer, *atlas_, *text_)) {}

FrameRenderer::~FrameRenderer() = default;

void FrameRenderer::SetBoardLook(const BoardLook& look) {
    board_->SetLook(look);
}

engine::ui::Canvas& FrameRenderer::ShownCanvas(boltwise::Launch& launch) {
    return launch.Main() != nullptr ? launch.Main()->Canvas() : launch.Splash()->Canvas();
}

engine::ui::NodeDirectory& FrameRenderer::ShownDirectory(boltwise::Launch& launch) {
    return launch.Main() != nullptr ? launch.Main()->Directory() : launch.Splash()->Directory();
}

bool FrameRenderer::BoardShows(boltwise::Launch& launch) {
    boltwise::MainScene* main = launch.Main();
    return main != nullptr && main->UI().uiPlaying->root->ActiveInHierarchy() &&
           !main->Game().sticks.empty();
}

bool FrameRenderer::BehindBoard(boltwise::Launch& launch, const engine::ui::Node& node) {
    boltwise::MainScene* main = launch.Main();
    if (main == nullptr) {
        return false;
    }
    for (const char* path : kBackgroundNodes) {
        if (main->Directory().Find(path) == &node) {
            return true;
        }
    }
    return false;
}

SDL_Rect FrameRenderer::GameArea(SDL_Rect output) {
    if (output.w <= 0 || output.h <= 0) {
        return output;
    }
    const float aspect = static_cast<float>(output.w) / static_cast<float>(output.h);
    SDL_Rect area = output;
    if (aspect > kWidestAspect) {
        area.w = std::max(1, static_cast<int>(std::lround(output.h * kWidestAspect)));
        area.x = output.x + (output.w - area.w) / 2;
    } else if (aspect < kNarrowestAspect) {
        area.h = std::max(1, static_cast<int>(std::lround(output.w / kNarrowestAspect)));
        area.y = output.y + (output.h - area.h) / 2;
    }
    return area;
}

void FrameRenderer::DrawSides(boltwise::Launch& launch, SDL_Rect output, SDL_Rect area) {
    // The sides continue the picture behind the screen showing: the road's on the home
    // screen, the theme's everywhere else.
    SDL_Texture* background = nullptr;
    const engine::ui::Node* home =
        launch.Main() != nullptr ? launch.Main()->Directory().Find(kHomeBackground) : nullptr;
    if (home != nullptr && home->ActiveInHierarchy() && home->GetImage() != nullptr) {
        background = atlas_->Get(home->GetImage()->sprite, output.w, output.h);
    } else {
        boltwise::Database& database = launch.GetWorld().Database();
        if (const auto sprite = database.GetSpriteTheme(database.database.curTheme)) {
            background = atlas_->Background(sprite.value(), output.w, output.h);
        }
    }
    if (background != nullptr) {
        SDL_SetTextureColorMod(background, 255, 255, 255);
        SDL_SetTextureAlphaMod(background, 255);
        SDL_RenderCopy(renderer_, background, nullptr, &output);
    }
    // Shaded, so the game's own area reads as the place to play.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, kSideShade);
    const SDL_Rect sides[] = {
        {output.x, output.y, area.x - output.x, output.h},
        {area.x + area.w, output.y, output.x + output.w - area.x - area.w, output.h},
        {area.x, output.y, area.w, area.y - output.y},
        {area.x, area.y + area.h, area.w, output.y + output.h - area.y - area.h},
    };
    for (const SDL_Rect& side : sides) {
        if (side.w > 0 && side.h > 0) {
            SDL_RenderFillRect(renderer_, &side);
        }
    }
}

void FrameRenderer::Draw(boltwise::Launch& launch, SDL_Rect viewport,
                         std::optional<SDL_Rect> output) {
    engine::ui::Canvas& canvas = ShownCanvas(launch);
    const engine::Vec2 size{static_cast<float>(viewport.w), static_cast<float>(viewport.h)};
    if (!(canvas.ScreenSize() == size)) {
        canvas.SetScreenSize(size);
        // A window dragged past the canvas's shape limit matches the other side from now on.
        if (boltwise::MainScene* main = launch.Main()) {
            main->UI().AdaptCanvas();
        }
    }
    // The pictures' memory follows the window: a resize to a smaller one gives it back.
    if (const std::size_t budget = SpriteAtlas::ByteBudgetFor(viewport.w, viewport.h);
        budget != atlas_->ByteBudget()) {
        atlas_->SetByteBudget(budget);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, kClear.r, kClear.g, kClear.b, kClear.a);
    SDL_RenderClear(renderer_);
    if (output && !SDL_RectEquals(&*output, &viewport)) {
        DrawSides(launch, *output, viewport);
    }
    // The game's scaled clock, the one the board stamps its bursts with.
    const double time = launch.GetWorld().Clock().Time();
    drawnBehind_.clear();
    if (boltwise::MainScene* main = launch.Main()) {
        // Read every frame, so the settings' switch shows at once.
        board_->SetColorBlind(boltwise::PopupSetting::ColorBlind(launch.GetWorld().Store()));
        DrawBackground(launch, viewport);
        for (const char* path : kBackgroundNodes) {
            if (const engine::ui::Node* node = main->Directory().Find(path)) {
                drawnBehind_.insert(node);
            }
        }
        if (BoardShows(launch)) {
            board_->Draw(main->Game(), viewport, time);
        }
    }
    scene_->Draw(canvas, drawnBehind_, {viewport.x, viewport.y});
    // Over the button, under the ads: a full-screen ad covers the focus as it covers the game.
    if (engine::ui::KeyFocus& focus = canvas.Focus(); focus.RingShown()) {
        if (const engine::ui::Node* focused = focus.Focused()) {
            ring_.Draw(renderer_, canvas, *focused, {viewport.x, viewport.y});
        }
    }
    DrawOverlays({renderer_, launch, viewport, time, *atlas_, *text_});
}

void FrameRenderer::DrawBackground(boltwise::Launch& launch, SDL_Rect viewport) {
    // A picture file put on the background nodes (the developer panel's swap) shows instead of
    // the theme's, stretched over the same place; one that does not load shows nothing.
    for (const char* path : kBackgroundNodes) {
        const engine::ui::Node* node = launch.Main()->Directory().Find(path);
        const engine::ui::Image* image = node != nullptr ? node->GetImage() : nullptr;
        if (image != nullptr && SpriteAtlas::IsPictureFile(image->sprite)) {
            if (SDL_Texture* picture = atlas_->Get(image->sprite, viewport.w, viewport.h)) {
                SDL_SetTextureColorMod(picture, 255, 255, 255);
                SDL_SetTextureAlphaMod(picture, 255);
                SDL_RenderCopy(renderer_, picture, nullptr, &viewport);
            }
            return;
        }
    }
    boltwise::Database& database = launch.GetWorld().Database();
    const auto sprite = database.GetSpriteTheme(database.database.curTheme);
    if (!sprite) {
        return;
    }
    if (SDL_Texture* background = atlas_->Background(sprite.value(), viewport.w, viewport.h)) {
        SDL_SetTextureColorMod(background, 255, 255, 255);
        SDL_SetTextureAlphaMod(background, 255);
        SDL_RenderCopy(renderer_, background, nullptr, &viewport);
    }
}

void FrameRenderer::DrawOverlays(const FrameView& view) {
    if (overlays_.draw) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        overlays_.draw(view);
    }
}

bool FrameRenderer::OverlayTakes(boltwise::Launch& launch, SDL_FPoint pixel, SDL_Rect viewport,
                                 bool down) {
    return overlays_.pointer && overlays_.pointer(launch, pixel, viewport, down);
}

engine::Json FrameRenderer::OverlayControls(boltwise::Launch& launch, SDL_Rect viewport) {
    return overlays_.controls ? overlays_.controls(launch, viewport) : engine::Json::array();
}

std::vector<SDL_FRect> FrameRenderer::ColumnRects(boltwise::Launch& launch,
                                                  SDL_Rect viewport) const {
    if (!BoardShows(launch)) {
        return {};
    }
    return board_->ColumnRects(launch.Main()->Game(), viewport);
}

}  // namespace app
