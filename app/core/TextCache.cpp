/*
 * Turns UTF-8 text into white textures of laid-out lines, which the caller gets ready to draw.
 * Open finds the font files and proves them readable. Get then takes faces from FacesFor, splits
 * the text with Lines, draws each line with RenderLine and joins the lines into one texture, while
 * Measure stops after the layout. Runs divides a line between the primary and the fallback face,
 * and measuring and drawing both go through it, so their widths agree. Open faces and finished
 * pictures sit in two lists ordered by last use, each with an index of iterators that must change
 * together with its list.
 */
#include "app/core/TextCache.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace app {

namespace {

// Stands in for each byte that DecodeUtf8 cannot use as part of a character.
constexpr char32_t kReplacement = 0xFFFD;
// SDL2_ttf refuses sizes it cannot hint; nobody reads text smaller or larger than these.
constexpr int kSmallestPixels = 6;
constexpr int kLargestPixels = 400;

// Order is preference: the first regular file wins. The error_code overload makes a path that
// cannot be examined count as absent instead of throwing. An empty path means none was found,
// which Open turns into an error.
std::filesystem::path FirstExisting(const std::vector<std::filesystem::path>& candidates) {
    for (const auto& path : candidates) {
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error)) {
            return path;
        }
    }
    return {};
}

std::string Names(const std::vector<std::filesystem::path>& candidates) {
    std::string names;
    for (const auto& path : candidates) {
        names += (names.empty() ? "" : ", ") + path.string();
    }
    return names;
}

}  // namespace

// The lead byte gives the number of continuation bytes and the top bits; each continuation byte
// then adds six bits. For E2 82 AC the point grows from 0x2 to 0x82 to 0x20AC.
std::vector<char32_t> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> points;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t point = 0;
        if (lead < 0x80) {
            point = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            point = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            point = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            point = lead & 0x07;
        } else {
            points.push_back(kReplacement);
            ++i;
            continue;
        }
        // The last continuation byte must lie inside the text. A text ending after E2 82 fails
        // here and gives two replacements, one per byte.
        bool good = i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; good && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            good = (next & 0xC0) == 0x80;
            point = (point << 6) | (next & 0x3F);
        }
        // Surrogates and values past the end of Unicode are refused too: F4 90 80 80 would be
        // 0x110000. Only one byte is skipped, so a sound character after a broken lead survives:
        // C3 41 gives a replacement and then "A".
        if (!good || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
            points.push_back(kReplacement);
            ++i;
            continue;
        }
        points.push_back(point);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return points;
}

// Inverse of DecodeUtf8 for the points it returns. The range is not checked here, so the caller
// must pass a valid point. 0x20AC takes the three-byte branch and becomes E2 82 AC.
std::string EncodeUtf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

FontFiles FontFiles::System() {
    const std::filesystem::path fonts = "/usr/share/fonts/truetype";
    FontFiles files;
    // Listed by preference, as FirstExisting takes the first that is there. The last regular
    // choice is also the fallback file; FacesFor notices equal paths and opens one face for both
    // roles.
    files.regular = {fonts / "quicksand/Quicksand-Medium.ttf",
                     fonts / "comfortaa/Comfortaa-Regular.ttf", fonts / "dejavu/DejaVuSans.ttf"};
    files.bold = {fonts / "quicksand/Quicksand-Bold.ttf", fonts / "comfortaa/Comfortaa-Bold.ttf",
                  fonts / "dejavu/DejaVuSans-Bold.ttf"};
    files.fallback = {fonts / "dejavu/DejaVuSans.ttf"};
    files.fallbackBold = {fonts / "dejavu/DejaVuSans-Bold.ttf", fonts / "dejavu/DejaVuSans.ttf"};
    return files;
}

// Searches the fallback list before the regular one, looking at the disk on each call. The result
// is empty when neither list has an existing file.
std::filesystem::path FontFiles::PanelFont() const {
    for (const auto* list : {&fallback, &regular}) {
        for (const std::filesystem::path& file : *list) {
            std::error_code error;
            if (std::filesystem::is_regular_file(file, error)) {
                return file;
            }
        }
    }
    return {};
}

engine::Expected<std::unique_ptr<TextCache>> TextCache::Open(SDL_Renderer* renderer,
                                                             const FontFiles& files,
                                                             std::size_t byteBudget) {
    // SDL2_ttf counts its starts; the cache's destructor ends this one.
    if (TTF_Init() != 0) {
        return engine::Error{std::string("SDL2_ttf does not start: ") + TTF_GetError()};
    }
    // From here on the cache owns the successful TTF_Init: the error returns below destroy it, and
    // its destructor calls TTF_Quit. Returning without a cache after this point would leave the
    // library's count one too high.
    std::unique_ptr<TextCache> cache(new TextCache(renderer, files, byteBudget));
    const std::pair<const std::filesystem::path*, const std::vector<std::filesystem::path>*>
        roles[] = {{&cache->regular_, &files.regular},
                   {&cache->bold_, &files.bold},
                   {&cache->fallback_, &files.fallback},
                   {&cache->fallbackBold_, &files.fallbackBold}};
    // All four roles need a file, the fallbacks included; an empty path means no candidate of that
    // list exists.
    for (const auto& [found, candidates] : roles) {
        if (found->empty()) {
            return engine::Error{"no font file found among: " + Names(*candidates)};
        }
    }
    // A file that exists but is no font shows up here rather than in the middle of a frame.
    if (cache->FacesFor(24, false).primary == nullptr ||
        cache->FacesFor(24, true).primary == nullptr) {
        return engine::Error{"the font " + cache->regular_.string() +
                             " cannot be read: " + TTF_GetError()};
    }
    return cache;
}

// The paths are looked up in files_, since the parameter has been moved from by then. files_ must
// therefore be declared ahead of the four paths, as members are initialised in order of
// declaration.
TextCache::TextCache(SDL_Renderer* renderer, FontFiles files, std::size_t byteBudget)
    : renderer_(renderer),
      files_(std::move(files)),
      regular_(FirstExisting(files_.regular)),
      bold_(FirstExisting(files_.bold)),
      fallback_(FirstExisting(files_.fallback)),
      fallbackBold_(FirstExisting(files_.fallbackBold)),
      byteBudget_(byteBudget) {}

// Textures belong to the renderer, so the cache has to go before it. Faces are closed before
// TTF_Quit, and while the font bytes they read from still exist, because members are destroyed
// after this body.
TextCache::~TextCache() {
    for (auto& entry : entries_) {
        SDL_DestroyTexture(entry.picture.texture);
    }
    for (const FaceEntry& entry : faces_) {
        CloseFaces(entry.faces);
    }
    TTF_Quit();
}

void TextCache::CloseFaces(const Faces& faces) {
    // Both roles may share one handle, which must be closed once only.
    if (faces.fallback != faces.primary && faces.fallback != nullptr) {
        TTF_CloseFont(faces.fallback);
    }
    if (faces.primary != nullptr) {
        TTF_CloseFont(faces.primary);
    }
}

TTF_Font* TextCache::OpenFace(const std::filesystem::path& file, int pixelSize) {
    // The entry is made before reading, so a file that cannot be read leaves empty bytes behind
    // and later calls return null without trying the disk again.
    auto [it, first] = fontData_.try_emplace(file);
    if (first) {
        // Read whole and kept: SDL2_ttf would otherwise hold the file open for every size.
        ++fontFileReads_;
        std::ifstream in(file, std::ios::binary);
        it->second.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::vector<unsigned char>& data = it->second;
    if (data.empty()) {
        return nullptr;
    }
    // The stream reads these bytes in place without copying them, so they must neither change nor
    // move while a face made from them is open.
    SDL_RWops* stream = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    if (stream == nullptr) {
        return nullptr;
    }
    // The face closes the stream, also when it fails to open; the bytes stay ours.
    return TTF_OpenFontRW(stream, 1, pixelSize);
}

// Sizes are clamped first, so 3 shares the faces of 6 and 1000 those of 400. The returned handles
// are borrowed: a later call may close them to make room, so use them before asking for other
// faces.
TextCache::Faces TextCache::FacesFor(int pixelSize, bool bold) {
    const std::pair<int, bool> key{std::clamp(pixelSize, kSmallestPixels, kLargestPixels), bold};
    if (const auto found = faceIndex_.find(key); found != faceIndex_.end()) {
        // Splicing moves the entry to the front as most recently used and keeps its iterator
        // valid, so faceIndex_ needs no update.
        faces_.splice(faces_.begin(), faces_, found->second);
        return found->second->faces;
    }
    // Room is made from the back, the least recently used end. The index entry goes before the
    // list entry, whose key it needs.
    while (faces_.size() >= kFacesKept) {
        CloseFaces(faces_.back().faces);
        faceIndex_.erase(faces_.back().key);
        faces_.pop_back();
    }
    const auto& primaryPath = bold ? bold_ : regular_;
    const auto& fallbackPath = bold ? fallbackBold_ : fallback_;
    Faces faces;
    faces.primary = OpenFace(primaryPath, key.first);
    faces.fallback =
        fallbackPath == primaryPath ? faces.primary : OpenFace(fallbackPath, key.first);
    // A fallback that does not open is replaced by the primary face, so a broken fallback file
    // costs glyphs but not the text.
    if (faces.fallback == nullptr) {
        faces.fallback = faces.primary;
    }
    faces_.push_front({key, faces});
    faceIndex_[key] = faces_.begin();
    return faces;
}

// Neighbouring characters with the same face share a run. If only the fallback has the arrow in
// "ab→cd", the result is three runs: "ab", "→" and "cd".
std::vector<TextCache::Run> TextCache::Runs(std::string_view line, const Faces& faces) const {
    std::vector<Run> runs;
    for (const char32_t point : DecodeUtf8(line)) {
        TTF_Font* font = faces.primary;
        // The fallback is chosen only when it has the glyph and the primary lacks it; a character
        // missing from both stays with the primary face.
        if (TTF_GlyphIsProvided32(faces.primary, point) == 0 && faces.fallback != nullptr &&
            TTF_GlyphIsProvided32(faces.fallback, point) != 0) {
            font = faces.fallback;
        }
        if (runs.empty() || runs.back().font != font) {
            runs.push_back({font, {}});
        }
        // Encoding the decoded points again means SDL2_ttf gets replacement characters where the
        // input had broken bytes.
        runs.back().text += EncodeUtf8(point);
    }
    return runs;
}

int TextCache::LineWidth(std::string_view line, const Faces& faces) const {
    int width = 0;
    for (const Run& run : Runs(line, faces)) {
        int w = 0;
        int h = 0;
        // A run that cannot be measured adds nothing to the width.
        if (TTF_SizeUTF8(run.font, run.text.c_str(), &w, &h) == 0) {
            width += w;
        }
    }
    return width;
}

std::vector<std::string> TextCache::Lines(std::string_view text, const Faces& faces,
                                          int wrapWidth) const {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The test includes the end of the text, so "a\n" gives "a" and an empty line, and an empty
    // text gives one empty line.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view paragraph = text.substr(start, end - start);
        // A wrap width of zero or less turns wrapping off; line breaks in the text still count.
        if (wrapWidth <= 0 || LineWidth(paragraph, faces) <= wrapWidth) {
            lines.emplace_back(paragraph);
        } else {
            // Greedy: as many words as fit; a word wider than the line stands alone.
            std::string current;
            std::size_t at = 0;
            while (at < paragraph.size()) {
                std::size_t space = paragraph.find(' ', at);
                if (space == std::string_view::npos) {
                    space = paragraph.size();
                }
                const std::string_view word = paragraph.substr(at, space - at);
                const std::string candidate =
                    current.empty() ? std::string(word) : current + " " + std::string(word);
                // With every character 10 pixels wide and a wrap width of 50, "aa bb" just fits
                // and "aa bb cc" does not, so the lines are "aa bb" and "cc". The space at the
                // break is dropped. The check for an empty line keeps an overlong first word from
                // pushing a blank line ahead of it.
                if (!current.empty() && LineWidth(candidate, faces) > wrapWidth) {
                    lines.push_back(current);
                    current = std::string(word);
                } else {
                    current = candidate;
                }
                at = space + 1;
            }
            lines.push_back(current);
        }
        if (end == text.size()) {
            break;
        }
        start = end + 1;
    }
    return lines;
}

// The caller frees the surface; null means it could not be created. An empty line still gets a
// surface one pixel wide.
SDL_Surface* TextCache::RenderLine(std::string_view line, const Faces& faces) const {
    const int height = TTF_FontHeight(faces.primary);
    const int width = std::max(1, LineWidth(line, faces));
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        return nullptr;
    }
    // Transparent white rather than black: the colour is then the same everywhere and only alpha
    // shapes the letters, so scaling does not darken their edges.
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 0));
    const SDL_Color white{255, 255, 255, 255};
    int x = 0;
    for (const Run& run : Runs(line, faces)) {
        SDL_Surface* piece = TTF_RenderUTF8_Blended(run.font, run.text.c_str(), white);
        if (piece == nullptr) {
            continue;
        }
        // The faces differ in ascent; their baselines are lined up.
        SDL_Rect at{x, TTF_FontAscent(faces.primary) - TTF_FontAscent(run.font), piece->w,
                    piece->h};
        // Copies the piece's pixels together with their alpha instead of blending them.
        SDL_SetSurfaceBlendMode(piece, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(piece, nullptr, surface, &at);
        // The blit may overwrite the rectangle with its clipped form, so the advance comes from
        // the piece itself.
        x += piece->w;
        SDL_FreeSurface(piece);
    }
    return surface;
}

// Uses the same line breaking and line spacing as Get but makes no texture and remembers no
// result, so each call lays the text out again. Three lines with a spacing of 30 are 90 high.
SDL_Point TextCache::Measure(std::string_view text, int pixelSize, bool bold, int wrapWidth) {
    const Faces faces = FacesFor(pixelSize, bold);
    if (faces.primary == nullptr || text.empty()) {
        return {0, 0};
    }
    const auto lines = Lines(text, faces, wrapWidth);
    int width = 0;
    for (const auto& line : lines) {
        width = std::max(width, LineWidth(line, faces));
    }
    return {width, TTF_FontLineSkip(faces.primary) * static_cast<int>(lines.size())};
}

// The texture stays the cache's own: do not destroy it, nor keep it past a later Get, which may
// evict it. Empty text, a missing face or a failed texture gives an empty picture.
TextPicture TextCache::Get(std::string_view text, int pixelSize, bool bold, int wrapWidth,
                           int align) {
    if (text.empty()) {
        return {};
    }
    // Everything that changes the picture is in the key: "Play" at 24, regular, unwrapped and
    // centred is "24r0a0|Play". The text comes last, so nothing in it can be mistaken for another
    // field.
    std::string key = std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(wrapWidth) +
                      "a" + std::to_string(align) + "|" + std::string(text);
    if (const auto found = index_.find(key); found != index_.end()) {
        entries_.splice(entries_.begin(), entries_, found->second);
        return found->second->picture;
    }
    const Faces faces = FacesFor(pixelSize, bold);
    if (faces.primary == nullptr) {
        return {};
    }
    const auto lines = Lines(text, faces, wrapWidth);
    std::vector<SDL_Surface*> rendered;
    int width = 1;
    for (const auto& line : lines) {
        // Failed lines are stored as null to keep each index equal to its line number, which sets
        // the vertical position below.
        rendered.push_back(RenderLine(line, faces));
        if (rendered.back() != nullptr) {
            width = std::max(width, rendered.back()->w);
        }
    }
    const int skip = TTF_FontLineSkip(faces.primary);
    const int height = std::max(1, skip * static_cast<int>(lines.size()));
    SDL_Surface* sheet =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    TextPicture picture;
    if (sheet != nullptr) {
        SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 255, 255, 255, 0));
        for (std::size_t i = 0; i < rendered.size(); ++i) {
            if (rendered[i] == nullptr) {
                continue;
            }
            const int w = rendered[i]->w;
            const int x = align < 0 ? 0 : align > 0 ? width - w : (width - w) / 2;
            SDL_Rect at{x, static_cast<int>(i) * skip, w, rendered[i]->h};
            SDL_SetSurfaceBlendMode(rendered[i], SDL_BLENDMODE_NONE);
            SDL_BlitSurface(rendered[i], nullptr, sheet, &at);
        }
        picture.texture = SDL_CreateTextureFromSurface(renderer_, sheet);
        picture.width = width;
        picture.height = height;
        if (picture.texture != nullptr) {
            SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
        }
        SDL_FreeSurface(sheet);
    }
    for (SDL_Surface* surface : rendered) {
        SDL_FreeSurface(surface);
    }
    // Failures are not stored, so the next Get for this text tries again.
    if (picture.texture == nullptr) {
        return {};
    }
    const std::size_t bytes =
        static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4;
    // Drops the least recently used pictures until the new one fits. One larger than the whole
    // budget empties the cache and is still kept, so bytes_ can exceed byteBudget_.
    while (!entries_.empty() && bytes_ + bytes > byteBudget_) {
        SDL_DestroyTexture(entries_.back().picture.texture);
        bytes_ -= entries_.back().bytes;
        index_.erase(entries_.back().key);
        entries_.pop_back();
    }
    bytes_ += bytes;
    // The entry copies the key before the index takes it by move; swapping these two steps would
    // store an entry whose key no longer matches at eviction.
    entries_.push_front({key, picture, bytes});
    index_[std::move(key)] = entries_.begin();
    return picture;
}

}  // namespace app
