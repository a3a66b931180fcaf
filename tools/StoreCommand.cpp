// `store dump`: every key of a data folder's key-value store, one JSON object per line.
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <variant>

#include "data/PlayerDataFolder.h"
#include "engine/Json.h"
#include "runner/Options.h"
#include "tools/Command.h"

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
    runner::CommandLine line("store", kUsage, kExitUsage);
    // --resources is accepted for symmetry with the other commands; the store needs none.
    std::optional<std::string> resources;
    std::filesystem::path dir;
    line.Options().Text("--resources", resources).DataFolder(dir);
    if (const auto stop = line.Read(args, call.out, call.err)) {
        return *stop;
    }
    if (args.size() != 1 || args[0] != "dump") {
        return line.Refuse(call.err, "expected the action 'dump'");
    }
    auto store = boltwise::PlayerDataFolder(dir).OpenExistingStoreToRead();
    if (!store) {
        call.err << "store: " << store.error() << "\n";
        return kExitFailure;
    }
    for (const auto& [key, value] : store.value()->Entries()) {
        // Replace invalid UTF-8 rather than abort on a value some other program wrote.
        call.out << engine::DumpJson(Describe(key, value)) << "\n";
    }
    return kExitOk;
}

const bool registered =
    RegisterCommand({"store", "dump every key of a data folder's key-value store", Run});

}  // namespace
}  // namespace tools
