// The interface's text as textures: a rounded sans for what it covers and DejaVu for the
// glyphs it lacks (the reminders' pictographs, accented names), laid out in lines that fit a
// label's rectangle, rendered at the window's pixel size and kept, least recently used first
// out, within a budget of pixel memory. Each font file is read once and every size is made from
// that copy, so a screen of many text sizes holds no file open.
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
    /// The pixel memory the cached texts may take together: several screens' worth of labels
    /// at a large window's size.
    static constexpr std::size_t kDefaultByteBudget = std::size_t{8} << 20;
    /// Faces (one font at one pixel size) kept ready at once; fitting a label tries a few
    /// sizes, and a screen uses a dozen or so.
    static constexpr std::size_t kFacesKept = 32;

    /// An error naming what is missing when no usable font file exists for a role.
    static engine::Expected<std::unique_ptr<TextCache>> Open(
        SDL_Renderer* renderer, const FontFiles& files,
        std::size_t byteBudget = kDefaultByteBudget);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// `text` at `pixelSize`, broken into lines no wider than `wrapWidth` pixels where it has
    /// spaces (0: only at its own line breaks), lines centred, left- or right-aligned by
    /// `align` (-1, 0, 1) inside the picture. Null texture for empty text.
    TextPicture Get(std::string_view text, int pixelSize, bool bold, int wrapWidth, int align);
    /// The width and height `text` would take, without making a texture.
    SDL_Point Measure(std::string_view text, int pixelSize, bool bold, int wrapWidth);

    /// Text pictures held now, and their pixels' size in bytes: within the budget, unless a
    /// single picture alone exceeds it.
    std::size_t CachedCount() const { return entries_.size(); }
    std::size_t CachedBytes() const { return bytes_; }
    /// Faces open now, never more than kFacesKept.
    std::size_t OpenFaces() const { return faces_.size(); }
    /// How often a font file was read from disk: once for each file, for the cache's life.
    int FontFileReads() const { return fontFileReads_; }

private:
    struct Entry {
        std::string key;
        TextPicture picture;
        std::size_t bytes;
    };
    struct Faces {
        TTF_Font* primary = nullptr;
        TTF_Font* fallback = nullptr;
    };
    struct FaceEntry {
        std::pair<int, bool> key;  // pixel size, bold
        Faces faces;
    };
    /// One run of text set in one face.
    struct Run {
        TTF_Font* font;
        std::string text;
    };

    TextCache(SDL_Renderer* renderer, FontFiles files, std::size_t byteBudget);
    /// Valid until the next call, which may close the least recently used faces.
    Faces FacesFor(int pixelSize, bool bold);
    TTF_Font* OpenFace(const std::filesystem::path& file, int pixelSize);
    static void CloseFaces(const Faces& faces);
    std::vector<Run> Runs(std::string_view line, const Faces& faces) const;
    int LineWidth(std::string_view line, const Faces& faces) const;
    std::vector<std::string> Lines(std::string_view text, const Faces& faces, int wrapWidth) const;
    SDL_Surface* RenderLine(std::string_view line, const Faces& faces) const;

    SDL_Renderer* renderer_;
    FontFiles files_;
    std::filesystem::path regular_, bold_, fallback_, fallbackBold_;
    std::size_t byteBudget_;
    std::size_t bytes_ = 0;
    // Each font file's bytes, read once; an empty one did not read. The faces read from them.
    std::map<std::filesystem::path, std::vector<unsigned char>> fontData_;
    int fontFileReads_ = 0;
    std::list<FaceEntry> faces_;  // most recently used first
    std::map<std::pair<int, bool>, std::list<FaceEntry>::iterator> faceIndex_;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

/// The code points of a UTF-8 text; a malformed byte reads as U+FFFD, so a bad name still
/// shows something and never stops the frame.
std::vector<char32_t> DecodeUtf8(std::string_view text);
std::string EncodeUtf8(char32_t codePoint);

}  // namespace app
