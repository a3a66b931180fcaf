// The interface's pictures as textures: each made from our own SVG at exactly the pixel size it
// is drawn at, so corners stay round and strokes sharp at any window size; and picture files a
// developer shows in their place, scaled to the same size.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace app {

/// Every picture of the interface, made by our own code as SVG and rasterised by SDL2_image
/// at the exact pixel size asked (so corners stay round and lines sharp at any window size),
/// cached by (id, width, height).
class SpriteAtlas {
public:
    /// Textures kept at once, and the pixel memory they may take together; a resize makes new
    /// sizes and the least recently used go first. A few full-screen backgrounds fit.
    static constexpr std::size_t kDefaultCapacity = 512;
    static constexpr std::size_t kDefaultByteBudget = std::size_t{16} << 20;
    /// Full screens' worth of pixels a frame's pictures get (the background, popups' panels,
    /// the buttons and icons), with the level just left still in reach.
    static constexpr std::size_t kScreensKept = 6;

    /// The budget for a screen of that size: kScreensKept screens, never under the default,
    /// so a phone-sized window holds what a session shows and a large one has room to match.
    static std::size_t ByteBudgetFor(int screenWidth, int screenHeight);
    /// No picture is made wider or taller than this; a node laid out larger draws nothing.
    static constexpr int kLargestSide = 8192;

    explicit SpriteAtlas(SDL_Renderer* renderer, std::size_t capacity = kDefaultCapacity,
                         std::size_t byteBudget = kDefaultByteBudget);
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    /// A sprite id naming a picture file rather than one of ours: "file:" and its path.
    static constexpr std::string_view kPictureFilePrefix = "file:";
    static bool IsPictureFile(std::string_view sprite) {
        return sprite.starts_with(kPictureFilePrefix);
    }

    /// The picture for a sprite id of the scene tree ("ui/btn_green", "icons/gem",
    /// "league/cup_3", "flags/us", theme sprites "theme_0"...), or null when the id has no
    /// picture (the node then draws nothing). Drawn tinted by the node's colour. A picture
    /// file ("file:/path/to/picture.png", anything SDL2_image reads) is read once per size and
    /// stretched to it; one that does not read is said once in the log and draws nothing.
    SDL_Texture* Get(std::string_view sprite, int width, int height);
    /// The full-screen background of a theme (the "sprite" field of
    /// resources/Theme/ThemeDatas.json), made once per theme and size.
    SDL_Texture* Background(std::string_view themeSprite, int width, int height);

    /// A new budget, the least recently used dropped at once to meet it.
    void SetByteBudget(std::size_t byteBudget);
    std::size_t ByteBudget() const { return byteBudget_; }

    /// Textures held now (never more than the capacity).
    std::size_t CachedCount() const { return entries_.size(); }
    /// Their pixels' size in bytes (within the budget, unless one picture alone exceeds it).
    std::size_t CachedBytes() const { return bytes_; }

private:
    struct Entry {
        std::string key;
        SDL_Texture* texture;
        std::size_t bytes;
    };
    SDL_Texture* Lookup(const std::string& key);
    SDL_Texture* Store(std::string key, SDL_Texture* texture);
    /// Drops the least recently used until `incoming` more bytes and one more texture fit.
    void MakeRoom(std::size_t incoming);
    void DropOldest();
    SDL_Texture* Rasterise(const std::string& svg, int width, int height);
    SDL_Texture* LoadPictureFile(const std::string& path, int width, int height);

    SDL_Renderer* renderer_;
    std::size_t capacity_;
    std::size_t byteBudget_;
    std::size_t bytes_ = 0;
    // Most recently used first.
    std::list<Entry> entries_;
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
    std::unordered_set<std::string> reportedUnknown_;
    // Picture files that did not read, never tried again.
    std::unordered_set<std::string> unreadableFiles_;
};

}  // namespace app
