// SVG text rasterised the way the atlas does it, into plain RGBA bytes a test can read.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace app::testing {

struct Raster {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // row by row, four bytes a pixel

    const std::uint8_t* At(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)) *
                     4];
    }
    int Alpha(int x, int y) const { return At(x, y)[3]; }
    /// Pixels that show at all.
    std::size_t Covered() const {
        std::size_t count = 0;
        for (std::size_t i = 3; i < rgba.size(); i += 4) {
            count += rgba[i] > 0 ? 1 : 0;
        }
        return count;
    }
};

/// The picture SDL2_image makes of `svg` at `width` × `height`, or nothing when it cannot.
inline std::optional<Raster> Rasterise(const std::string& svg, int width, int height) {
    SDL_RWops* stream = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* loaded = IMG_LoadSizedSVG_RW(stream, width, height);
    SDL_RWclose(stream);
    if (loaded == nullptr) {
        return std::nullopt;
    }
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (surface == nullptr) {
        return std::nullopt;
    }
    Raster raster;
    raster.width = surface->w;
    raster.height = surface->h;
    raster.rgba.resize(static_cast<std::size_t>(surface->w) * surface->h * 4);
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        std::copy(row, row + surface->w * 4, raster.rgba.begin() + y * surface->w * 4);
    }
    SDL_FreeSurface(surface);
    return raster;
}

/// A shipped data file of the resources, as JSON (discarded, not thrown, when it does not parse).
inline nlohmann::json ReadResourceJson(const std::string& file) {
    std::ifstream in(std::string(BOLTWISE_RESOURCES_DIR) + "/" + file);
    return nlohmann::json::parse(in, nullptr, false);
}

}  // namespace app::testing
