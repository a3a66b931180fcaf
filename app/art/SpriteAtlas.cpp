// Pictures are rasterised on first use at the size asked and kept in a least-recently-used
// cache, so a steady screen costs nothing per frame and a window resize cannot grow memory
// without end.
#include "app/art/SpriteAtlas.h"

#include <SDL_image.h>

#include <algorithm>

#include "app/art/SvgPictures.h"
#include "engine/Log.h"

namespace app {
namespace {

// Turns sprite ids, theme names and picture files into SDL textures of an exact pixel size and
// keeps them until room is needed. Get and Background build a key from kind, id and size, such as
// "sprite:icons/gem@64x64", and try Lookup; on a miss they make the texture and pass it to Store,
// which evicts before it inserts. The list holds the textures in order of use, the map finds list
// nodes by key and bytes_ is the sum of the entries, so the three must change together. Callers
// only borrow the pointer: a later store or budget cut may destroy it.
std::string Key(std::string_view kind, std::string_view id, int width, int height) {
    std::string key(kind);
    key += ':';
    key += id;
    key += '@';
    key += std::to_string(width);
    key += 'x';
    key += std::to_string(height);
    return key;
}

bool Drawable(int width, int height) {
    return width > 0 && height > 0 && width <= SpriteAtlas::kLargestSide &&
           height <= SpriteAtlas::kLargestSide;
}

}  // namespace

// A capacity of 0 becomes 1, because Store inserts even into an emptied cache and the count would
// otherwise exceed the capacity.
SpriteAtlas::SpriteAtlas(SDL_Renderer* renderer, std::size_t capacity, std::size_t byteBudget)
    : renderer_(renderer), capacity_(capacity == 0 ? 1 : capacity), byteBudget_(byteBudget) {}

// The renderer is borrowed, and destroying an SDL renderer frees its textures too, so the atlas
// must be destroyed first.
SpriteAtlas::~SpriteAtlas() {
    for (Entry& entry : entries_) {
        SDL_DestroyTexture(entry.texture);
    }
}

SDL_Texture* SpriteAtlas::Get(std::string_view sprite, int width, int height) {
    if (sprite.empty() || IsBlankSprite(sprite) || !Drawable(width, height)) {
        return nullptr;
    }
    std::string key = Key("sprite", sprite, width, height);
    if (SDL_Texture* cached = Lookup(key)) {
        return cached;
    }
    if (IsPictureFile(sprite)) {
        const std::string path(sprite.substr(kPictureFilePrefix.size()));
        if (unreadableFiles_.contains(path)) {
            return nullptr;
        }
        return Store(std::move(key), LoadPictureFile(path, width, height));
    }
    std::optional<std::string> svg = SpriteSvg(sprite, width, height);
    if (!svg) {
        if (reportedUnknown_.emplace(sprite).second) {
            engine::Log::Warning("No picture for sprite " + std::string(sprite) +
                                 "; drawing a plain panel");
        }
        // The panel is cached under the missing sprite's own key, so further calls at this size
        // are plain hits while it stays cached.
        svg = FallbackSvg(width, height);
    }
    return Store(std::move(key), Rasterise(*svg, width, height));
}

SDL_Texture* SpriteAtlas::Background(std::string_view themeSprite, int width, int height) {
    if (!Drawable(width, height)) {
        return nullptr;
    }
    std::string key = Key("background", themeSprite, width, height);
    if (SDL_Texture* cached = Lookup(key)) {
        return cached;
    }
    std::optional<std::string> svg = BackgroundSvg(themeSprite, width, height);
    if (!svg) {
        // The prefix keeps themes apart from sprite ids in the shared set, so a name unknown as
        // both is reported once for each.
        if (reportedUnknown_.emplace("background:" + std::string(themeSprite)).second) {
            engine::Log::Warning("No background for theme " + std::string(themeSprite) +
                                 "; drawing the first theme's");
        }
        svg = BackgroundSvg("theme_0", width, height);
    }
    if (!svg) {
        return nullptr;
    }
    return Store(std::move(key), Rasterise(*svg, width, height));
}

SDL_Texture* SpriteAtlas::Lookup(const std::string& key) {
    const auto found = index_.find(key);
    if (found == index_.end()) {
        return nullptr;
    }
    // Splicing moves the node to the front without copying it or invalidating iterators, so the
    // one stored in index_ stays good.
    entries_.splice(entries_.begin(), entries_, found->second);
    return found->second->texture;
}

SDL_Texture* SpriteAtlas::Store(std::string key, SDL_Texture* texture) {
    if (texture == nullptr) {
        return nullptr;
    }
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    // Counted as four bytes a pixel from the texture's real size: 256x128 adds 131072 bytes.
    const std::size_t bytes =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    MakeRoom(bytes);
    bytes_ += bytes;
    entries_.push_front({key, texture, bytes});
    index_.emplace(std::move(key), entries_.begin());
    return texture;
}

void SpriteAtlas::MakeRoom(std::size_t incoming) {
    // Stops when the cache is empty even if the newcomer alone is over budget, so an oversized
    // picture is still stored, by itself.
    while (!entries_.empty() && (entries_.size() >= capacity_ || bytes_ + incoming > byteBudget_)) {
        DropOldest();
    }
}

void SpriteAtlas::DropOldest() {
    Entry& oldest = entries_.back();
    SDL_DestroyTexture(oldest.texture);
    bytes_ -= oldest.bytes;
    // oldest refers into the list node, so its key must be used before pop_back destroys it.
    index_.erase(oldest.key);
    entries_.pop_back();
}

std::size_t SpriteAtlas::ByteBudgetFor(int screenWidth, int screenHeight) {
    // Negative sides are raised to 0 before the cast, which would otherwise wrap them to huge
    // values. A 1920x1080 screen takes 8294400 bytes and gets six times that, 49766400; 360x640
    // would get 5529600, so the 16 MiB default wins.
    const std::size_t screen = static_cast<std::size_t>(std::max(screenWidth, 0)) *
                               static_cast<std::size_t>(std::max(screenHeight, 0)) * 4;
    return std::max(kDefaultByteBudget, kScreensKept * screen);
}

void SpriteAtlas::SetByteBudget(std::size_t byteBudget) {
    byteBudget_ = byteBudget;
    // Unlike MakeRoom this may drop the very last picture, if it alone is over the new budget.
    while (!entries_.empty() && bytes_ > byteBudget_) {
        DropOldest();
    }
}

SDL_Texture* SpriteAtlas::LoadPictureFile(const std::string& path, int width, int height) {
    SDL_Surface* read = IMG_Load(path.c_str());
    if (read == nullptr) {
        // A file a developer picked that is missing or no picture: said once, with SDL2_image's
        // reason, and then shown as nothing rather than read again every frame.
        engine::Log::Error("The picture file " + path + " did not load: " + IMG_GetError());
        // Remembered by path without the size, so one failed read rules the file out at every
        // size.
        unreadableFiles_.insert(path);
        return nullptr;
    }
    // Bilinear stretching wants both sides in one 32-bit format.
    SDL_Surface* source = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(read);
    SDL_Surface* sized = source == nullptr ? nullptr
                                           : SDL_CreateRGBSurfaceWithFormat(
                                                 0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    const bool stretched =
        sized != nullptr && SDL_SoftStretchLinear(source, nullptr, sized, nullptr) == 0;
    SDL_Texture* texture = stretched ? SDL_CreateTextureFromSurface(renderer_, sized) : nullptr;
    if (texture == nullptr) {
        engine::Log::Error("The picture file " + path + " could not be shown at " +
                           std::to_string(width) + "x" + std::to_string(height) + ": " +
                           SDL_GetError());
    } else {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    // Reached on success and failure alike; SDL_FreeSurface accepts the null that a failed step
    // leaves.
    SDL_FreeSurface(sized);
    SDL_FreeSurface(source);
    return texture;
}

SDL_Texture* SpriteAtlas::Rasterise(const std::string& svg, int width, int height) {
    // The stream reads the string's bytes in place, so svg has to outlive it; it is closed below,
    // before the result is checked, because the SVG loader leaves it open.
    SDL_RWops* stream = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (stream == nullptr) {
        return nullptr;
    }
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(stream, width, height);
    SDL_RWclose(stream);
    if (surface == nullptr) {
        engine::Log::Warning(std::string("A picture did not rasterise: ") + IMG_GetError());
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        engine::Log::Warning(std::string("A picture did not become a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace app
