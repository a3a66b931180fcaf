// Writes the solver's measurement set as level files: random full-vial shuffles of capacity 4
// with two empty columns, a fixed seed per file, colour counts cycling through a range.
#include <charconv>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/Resources.h"
#include "puzzle/StructManager.h"
#include "tests/Cheat/RandomLevels.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: make_random_levels DIR COUNT MIN_COLOURS MAX_COLOURS\n";
        return 2;
    }
    auto number = [](const char* text) {
        int value = 0;
        std::from_chars(text, text + std::char_traits<char>::length(text), value);
        return value;
    };
    const std::filesystem::path dir = argv[1];
    const int count = number(argv[2]);
    const int low = number(argv[3]);
    const int high = number(argv[4]);
    if (count < 1 || low < 1 || high < low || high > boltwise::kMaxColorCode) {
        std::cerr << "make_random_levels: bad count or colour range\n";
        return 2;
    }
    std::filesystem::create_directories(dir);
    for (int i = 0; i < count; ++i) {
        const int colors = low + i % (high - low + 1);
        auto level = boltwise::testlevels::RandomLevel(colors, 1000003ull * (i + 1));
        level.no = i + 1;
        const auto path = dir / ("Lv_" + std::to_string(i + 1) + ".txt");
        if (auto status = engine::WriteTextFile(path, boltwise::LevelToIndentedJson(level));
            !status) {
            std::cerr << status.error() << '\n';
            return 1;
        }
    }
    return 0;
}
