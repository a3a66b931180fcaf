// `store dump`: every key of a data folder's key-value store, one JSON object per line.
#include <iostream>
#include <variant>

#include "data/PlayerDataFolder.h"
#include "engine/Json.h"
#include "tools/Command.h"
#include "tools/Options.h"

namespace tools {
namespace {

constexpr const char* kUsage =
    "usage: boltwise-tools store [--data-dir DIR] [--resources DIR] dump\n";

engine::Json Describe(const std::string& key, const engine::StoredValue& value) {
    engine::Json line = engine::Json::object();
    line["key"] = key;
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        line["type"] = "int";
        line["value"] = *number;
    } else if (const auto* real = std::get_if<double>(&value)) {
        line["type"] = "float";
        line["value"] = *real;
    } else {
        line["type"] = "string";
        line["value"] = std::get<std::string>(value);
    }
    return line;
}

int Run(Invocation& call) {
    auto& args = call.args;
    if (TakeFlag(args, "--help") || TakeFlag(args, "-h")) {
        call.out << kUsage;
        return kExitOk;
    }
    // Accepted for symmetry with the other commands; the store needs no resources.
    if (auto resources = TakeSingleOption(args, "--resources"); !resources) {
        call.err << "store: " << resources.error() << "\n" << kUsage;
        return kExitUsage;
    }
    auto dir = DataDir(args);
    if (!dir) {
        call.err << "store: " << dir.error() << "\n" << kUsage;
        return kExitUsage;
    }
    if (args.size() != 1 || args[0] != "dump") {
        call.err << "store: expected the action 'dump'\n" << kUsage;
        return kExitUsage;
    }
    auto store = boltwise::PlayerDataFolder(dir.value()).OpenExistingStore();
    if (!store) {
        call.err << "store: " << store.error() << "\n";
        return kExitFailure;
    }
    for (const auto& [key, value] : store.value()->Entries()) {
        // Replace invalid UTF-8 rather than abort on a value some other program wrote.
        call.out
            << Describe(key, value).dump(-1, ' ', false, engine::Json::error_handler_t::replace)
            << "\n";
    }
    return kExitOk;
}

const bool registered =
    RegisterCommand({"store", "dump every key of a data folder's key-value store", Run});

}  // namespace
}  // namespace tools
