/*
 * Runs one ImGui context on an SDL renderer and feeds it input by hand. BeginFrame fits the font
 * to the viewport and opens a frame, drawing code names its items through Record, and EndFrame
 * renders and then publishes the names and window rectangles for callers to read. Input calls only
 * write into the context's IO, and ImGui acts on them when the next frame begins. Public calls
 * that need the context make it current first, except Record, which relies on BeginFrame having
 * done so.
 */
#include "app/dev/ImGuiLayer.h"

#include <imgui.h>
#include <imgui_impl_sdlrenderer.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <system_error>

namespace app {
namespace {

/// ImGui's own font is drawn at this size; styles are scaled from it.
constexpr float kImGuiBaseSize = 13.0f;
/// Text about a thirtieth of the window's width reads on a phone-shaped window.
constexpr float kWidthPerFontPixel = 30.0f;
constexpr float kSmallestFont = 13.0f;
constexpr float kLargestFont = 40.0f;

// Tells ImGui where in KeysDown to look for each key it knows. Key() fills that array by scancode,
// so the values here must be scancodes too. The letters serve the text fields' shortcuts, such as
// copy, paste and undo.
void MapKeys(ImGuiIO& io) {
    io.KeyMap[ImGuiKey_Tab] = SDL_SCANCODE_TAB;
    io.KeyMap[ImGuiKey_LeftArrow] = SDL_SCANCODE_LEFT;
    io.KeyMap[ImGuiKey_RightArrow] = SDL_SCANCODE_RIGHT;
    io.KeyMap[ImGuiKey_UpArrow] = SDL_SCANCODE_UP;
    io.KeyMap[ImGuiKey_DownArrow] = SDL_SCANCODE_DOWN;
    io.KeyMap[ImGuiKey_PageUp] = SDL_SCANCODE_PAGEUP;
    io.KeyMap[ImGuiKey_PageDown] = SDL_SCANCODE_PAGEDOWN;
    io.KeyMap[ImGuiKey_Home] = SDL_SCANCODE_HOME;
    io.KeyMap[ImGuiKey_End] = SDL_SCANCODE_END;
    io.KeyMap[ImGuiKey_Insert] = SDL_SCANCODE_INSERT;
    io.KeyMap[ImGuiKey_Delete] = SDL_SCANCODE_DELETE;
    io.KeyMap[ImGuiKey_Backspace] = SDL_SCANCODE_BACKSPACE;
    io.KeyMap[ImGuiKey_Space] = SDL_SCANCODE_SPACE;
    io.KeyMap[ImGuiKey_Enter] = SDL_SCANCODE_RETURN;
    io.KeyMap[ImGuiKey_Escape] = SDL_SCANCODE_ESCAPE;
    io.KeyMap[ImGuiKey_KeyPadEnter] = SDL_SCANCODE_KP_ENTER;
    io.KeyMap[ImGuiKey_A] = SDL_SCANCODE_A;
    io.KeyMap[ImGuiKey_C] = SDL_SCANCODE_C;
    io.KeyMap[ImGuiKey_V] = SDL_SCANCODE_V;
    io.KeyMap[ImGuiKey_X] = SDL_SCANCODE_X;
    io.KeyMap[ImGuiKey_Y] = SDL_SCANCODE_Y;
    io.KeyMap[ImGuiKey_Z] = SDL_SCANCODE_Z;
}

const char* ClipboardText(void*) {
    // ImGui keeps the pointer until the next call; SDL's copy is freed then.
    static char* held = nullptr;
    // On the first call this frees null, which SDL_free accepts.
    SDL_free(held);
    held = SDL_GetClipboardText();
    return held;
}

void SetClipboardText(void*, const char* text) {
    SDL_SetClipboardText(text);
}

// The left and top edges count as inside, the right and bottom ones do not: a rectangle at x 10
// with width 5 takes 10 up to, but not including, 15. Two rectangles that touch never both claim a
// pixel.
bool Inside(const SDL_FRect& rect, SDL_FPoint pixel) {
    return pixel.x >= rect.x && pixel.y >= rect.y && pixel.x < rect.x + rect.w &&
           pixel.y < rect.y + rect.h;
}

/// A darker, calmer look than ImGui's default blue, so the game shows through around it.
void StyleFor(float fontSize) {
    // Starts from a fresh style and not the current one, because ScaleAllSizes multiplies what it
    // finds and repeated font changes would pile up. At font size 26 the factor is 2, and a window
    // rounding of 6 becomes 12.
    ImGuiStyle style;
    ImGui::StyleColorsDark(&style);
    style.WindowRounding = 6;
    style.FrameRounding = 4;
    style.GrabRounding = 4;
    style.TabRounding = 4;
    style.WindowBorderSize = 1;
    style.Colors[ImGuiCol_WindowBg] = ImVec4(0.07f, 0.08f, 0.11f, 0.97f);
    style.Colors[ImGuiCol_TitleBgActive] = ImVec4(0.12f, 0.30f, 0.45f, 1);
    style.Colors[ImGuiCol_Button] = ImVec4(0.16f, 0.33f, 0.50f, 1);
    style.Colors[ImGuiCol_ButtonHovered] = ImVec4(0.22f, 0.45f, 0.66f, 1);
    style.Colors[ImGuiCol_ButtonActive] = ImVec4(0.10f, 0.55f, 0.35f, 1);
    style.Colors[ImGuiCol_Tab] = ImVec4(0.14f, 0.20f, 0.28f, 1);
    style.Colors[ImGuiCol_TabActive] = ImVec4(0.12f, 0.45f, 0.30f, 1);
    style.Colors[ImGuiCol_TabHovered] = ImVec4(0.20f, 0.50f, 0.36f, 1);
    style.ScaleAllSizes(fontSize / kImGuiBaseSize);
    ImGui::GetStyle() = style;
}

}  // namespace

ImGuiLayer::ImGuiLayer(SDL_Renderer* renderer, std::filesystem::path fontFile)
    : renderer_(renderer), fontFile_(std::move(fontFile)) {
    IMGUI_CHECKVERSION();
    // The caller's context is put back at the end. If there was none, this one stays current.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // Nothing of the panels' layout is kept between runs: the game owns every file it writes.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.BackendPlatformName = "boltwise";
    MapKeys(io);
    io.GetClipboardTextFn = ClipboardText;
    io.SetClipboardTextFn = SetClipboardText;
    // The backend keeps its data in the current context's IO, so this has to come after
    // SetCurrentContext.
    ImGui_ImplSDLRenderer_Init(renderer_);
    ImGui::SetCurrentContext(previous != nullptr ? previous : context_);
}

ImGuiLayer::~ImGuiLayer() {
    ImGui::SetCurrentContext(context_);
    // A frame still open when the layer goes away is closed without being drawn. The backend is
    // then shut down while its context still exists, and the renderer must outlive the layer
    // because the font texture is released here.
    if (inFrame_) {
        ImGui::EndFrame();
    }
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui::DestroyContext(context_);
}

// Rebuilds font and style only when the size changes. It has to run before NewFrame, since the
// font atlas is locked during a frame. The stored size starts at 0 and BeginFrame asks for at
// least 13, so the first frame always builds a font.
void ImGuiLayer::UseFontSize(float size) {
    if (size == fontSize_) {
        return;
    }
    fontSize_ = size;
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    std::error_code error;
    ImFont* font = nullptr;
    // With the error code passed in, a path that cannot be examined gives false and no exception,
    // and the built-in font is used.
    if (!fontFile_.empty() && std::filesystem::is_regular_file(fontFile_, error)) {
        font = io.Fonts->AddFontFromFileTTF(fontFile_.c_str(), size);
    }
    if (font == nullptr) {
        ImFontConfig config;
        config.SizePixels = size;
        io.Fonts->AddFontDefault(&config);
    }
    // The renderer backend makes its texture again at the next frame.
    ImGui_ImplSDLRenderer_DestroyFontsTexture();
    StyleFor(size);
}

void ImGuiLayer::BeginFrame(SDL_Rect viewport, double dt) {
    ImGui::SetCurrentContext(context_);
    // A width of 720 gives 24, 300 gives 10 and is raised to 13, and 1600 gives 53 and is cut to
    // 40. Rounding to whole sizes means a small resize, say from 720 to 730, does not rebuild the
    // font.
    const float wanted = std::clamp(std::round(static_cast<float>(viewport.w) / kWidthPerFontPixel),
                                    kSmallestFont, kLargestFont);
    UseFontSize(wanted);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(viewport.w), static_cast<float>(viewport.h));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    // ImGui requires time to move forward between frames, so a zero or negative step becomes
    // 0.0001 seconds.
    io.DeltaTime = static_cast<float>(std::max(dt, 1e-4));
    // The backend goes first: it makes the font texture again if UseFontSize has dropped it.
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui::NewFrame();
    inFrame_ = true;
    drawing_.clear();
}

void ImGuiLayer::EndFrame() {
    ImGui::SetCurrentContext(context_);
    ImGui::Render();
    inFrame_ = false;
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
    // The names become public only once the frame is finished. Until then Controls() still answers
    // with the previous frame's list.
    controls_.swap(drawing_);
    // Every window drawn this frame, popups and open lists included, stands between the
    // pointer and the game.
    windows_.clear();
    for (const ImGuiWindow* window : GImGui->Windows) {
        // ImGui keeps windows from earlier frames in its list, so inactive and hidden ones are
        // passed over. Child windows lie within their parent's area, and the fallback window is
        // ImGui's own.
        if (!window->Active || window->Hidden ||
            (window->Flags & ImGuiWindowFlags_ChildWindow) != 0 || window->IsFallbackWindow) {
            continue;
        }
        windows_.push_back({window->Name, SDL_FRect{window->Pos.x, window->Pos.y, window->Size.x,
                                                    window->Size.y}});
    }
}

bool ImGuiLayer::Covers(SDL_FPoint pixel) const {
    // Answers from the last finished frame, so a window opened since then does not count yet, and
    // before the first frame nothing is covered.
    return std::any_of(windows_.begin(), windows_.end(),
                       [pixel](const PanelControl& window) { return Inside(window.rect, pixel); });
}

void ImGuiLayer::MoveTo(SDL_FPoint pixel) {
    ImGui::SetCurrentContext(context_);
    ImGui::GetIO().MousePos = ImVec2(pixel.x, pixel.y);
}

void ImGuiLayer::SetButton(bool down) {
    ImGui::SetCurrentContext(context_);
    ImGui::GetIO().MouseDown[0] = down;
}

void ImGuiLayer::Wheel(float notches) {
    ImGui::SetCurrentContext(context_);
    // Added and not assigned, so two single notches between frames scroll by 2. ImGui resets the
    // sum when the frame ends.
    ImGui::GetIO().MouseWheel += notches;
}

void ImGuiLayer::Type(std::string_view utf8) {
    ImGui::SetCurrentContext(context_);
    // ImGui wants a terminated string, which a view does not promise, so the text is copied.
    const std::string text(utf8);
    ImGui::GetIO().AddInputCharactersUTF8(text.c_str());
}

void ImGuiLayer::Key(SDL_Scancode key, bool down, Uint16 modifiers) {
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // The scancode is used directly as an index, so values outside the array are ignored. The
    // modifiers below are still updated.
    if (key >= 0 && key < static_cast<int>(IM_ARRAYSIZE(io.KeysDown))) {
        io.KeysDown[key] = down;
    }
    io.KeyShift = (modifiers & KMOD_SHIFT) != 0;
    io.KeyCtrl = (modifiers & KMOD_CTRL) != 0;
    io.KeyAlt = (modifiers & KMOD_ALT) != 0;
    io.KeySuper = (modifiers & KMOD_GUI) != 0;
}

bool ImGuiLayer::Typing() const {
    ImGui::SetCurrentContext(context_);
    // ImGui works this flag out as a frame begins, so it does not yet reflect input given since
    // then.
    return ImGui::GetIO().WantTextInput;
}

// Takes the rectangle of whatever item ImGui drew last, so call it right after the item it names.
void ImGuiLayer::Record(std::string name) {
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    Record(std::move(name), SDL_FRect{min.x, min.y, max.x - min.x, max.y - min.y});
}

void ImGuiLayer::Record(std::string name, SDL_FRect rect) {
    drawing_.push_back({std::move(name), rect});
}

}  // namespace app
