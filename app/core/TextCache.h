// The interface's text as textures: a rounded sans for what it covers and DejaVu for the
// glyphs it lacks (the reminders' pictographs, accented names), laid out in lines that fit a
// label's rectangle, rendered at the window's pixel size and kept until the text changes.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <filesystem>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Expected.h"

namespace app {

/// The font files the game looks for, first found wins for each role.
struct FontFiles {
    std::vector<std::filesystem::path> regular;
    std::vector<std::filesystem::path> bold;
    std::vector<std::filesystem::path> fallback;
    std::vector<std::filesystem::path> fallbackBold;

    /// Debian's Quicksand, then Comfortaa, with DejaVu Sans behind them.
    static FontFiles System();
    /// The developer panels' font: the first fallback that exists (plain, with every glyph a
    /// typed path may hold), else the first regular one; empty when none does.
    std::filesystem::path PanelFont() const;
};

/// A rendered piece of text: white on transparent, tinted when drawn.
struct TextPicture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

class TextCache {
public:
    static constexpr std::size_t kDefaultCapacity = 600;

    /// An error naming what is missing when no usable font file exists for a role.
    static engine::Expected<std::unique_ptr<TextCache>> Open(
        SDL_Renderer* renderer, const FontFiles& files, std::size_t capacity = kDefaultCapacity);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// `text` at `pixelSize`, broken into lines no wider than `wrapWidth` pixels where it has
    /// spaces (0: only at its own line breaks), lines centred, left- or right-aligned by
    /// `align` (-1, 0, 1) inside the picture. Null texture for empty text.
    TextPicture Get(std::string_view text, int pixelSize, bool bold, int wrapWidth, int align);
    /// The width and height `text` would take, without making a texture.
    SDL_Point Measure(std::string_view text, int pixelSize, bool bold, int wrapWidth);

    std::size_t CachedCount() const { return entries_.size(); }

private:
    struct Entry {
        std::string key;
        TextPicture picture;
    };
    struct Faces {
        TTF_Font* primary = nullptr;
        TTF_Font* fallback = nullptr;
    };
    /// One run of text set in one face.
    struct Run {
        TTF_Font* font;
        std::string text;
    };

    TextCache(SDL_Renderer* renderer, FontFiles files, std::size_t capacity);
    Faces& FacesFor(int pixelSize, bool bold);
    std::vector<Run> Runs(std::string_view line, const Faces& faces) const;
    int LineWidth(std::string_view line, const Faces& faces) const;
    std::vector<std::string> Lines(std::string_view text, const Faces& faces, int wrapWidth) const;
    SDL_Surface* RenderLine(std::string_view line, const Faces& faces) const;

    SDL_Renderer* renderer_;
    FontFiles files_;
    std::filesystem::path regular_, bold_, fallback_, fallbackBold_;
    std::size_t capacity_;
    std::map<std::pair<int, bool>, Faces> faces_;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

/// The code points of a UTF-8 text; a malformed byte reads as U+FFFD, so a bad name still
/// shows something and never stops the frame.
std::vector<char32_t> DecodeUtf8(std::string_view text);
std::string EncodeUtf8(char32_t codePoint);

}  // namespace app
