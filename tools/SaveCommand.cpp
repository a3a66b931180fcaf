// `save`: look at, change and launch the player record of a data folder.
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <set>
#include <string>

#include "data/Database.h"
#include "data/PlayerDataFolder.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/Json.h"
#include "game/World.h"
#include "runner/Options.h"
#include "tools/Command.h"

namespace tools {
namespace {

using boltwise::Database;
using boltwise::GameData;

constexpr const char* kUsage =
    "usage: boltwise-tools save [--data-dir DIR] [--resources DIR] show\n"
    "       boltwise-tools save [--data-dir DIR] [--resources DIR] set FIELD VALUE\n"
    "       boltwise-tools save [--data-dir DIR] [--resources DIR] launch [--now yyyyMMddHHmmss]\n";

// Prints the problem under the command's name and hands back the failure exit code, so a caller
// can leave with `return Fail(...)`. Refusals of the command line itself go through `line.Refuse`
// in Run instead.
int Fail(Invocation& call, const std::string& problem) {
    call.err << "save: " << problem << "\n";
    return kExitFailure;
}

engine::UtcSeconds SystemNow() {
    return engine::SystemClock().UtcNow();
}

// Show's way to the record text. It opens the store for reading only, and each failure comes back
// as an error text that Show prints, so nothing is written to `err` here.
engine::Expected<std::string> StoredRecordText(const boltwise::PlayerDataFolder& folder) {
    auto store = folder.OpenExistingStoreToRead();
    if (!store) {
        return engine::Error{store.error()};
    }
    // Asked before GetString, so that a store without a record gives an error that names the
    // folder and the remedy.
    if (!store.value()->HasKey(Database::kRecordKey)) {
        return engine::Error{"no player record in " + folder.Dir().string() +
                             " yet; run `save launch` first"};
    }
    return store.value()->GetString(Database::kRecordKey);
}

// The text is parsed only as JSON, not as a player record, so a record that Database::ParseRecord
// refuses can still be looked at.
int Show(Invocation& call, const boltwise::PlayerDataFolder& folder) {
    auto text = StoredRecordText(folder);
    if (!text) {
        return Fail(call, text.error());
    }
    auto json = engine::ParseJson(text.value());
    if (!json) {
        return Fail(call, "the stored record is not JSON: " + json.error());
    }
    call.out << engine::DumpJson(json.value(), 4) << "\n";
    return kExitOk;
}

/// Whether `value` has the JSON kind the record stores in this field.
bool SameKind(const engine::Json& stored, const engine::Json& value) {
    // The kinds are tried one after another and the first that fits `stored` decides. A
    // whole-number field therefore refuses 1.5 and "3", and takes 3.
    if (stored.is_boolean()) {
        return value.is_boolean();
    }
    if (stored.is_number_integer()) {
        return value.is_number_integer();
    }
    if (stored.is_string()) {
        return value.is_string();
    }
    if (stored.is_array()) {
        return value.is_array();
    }
    // Reached when the stored field is an object, a fraction or null. No value matches these, so
    // Set refuses to change such a field.
    return false;
}

/// A value as a message quotes it; a text of thousands of characters is cut.
std::string Shown(const engine::Json& value) {
    // Counted in bytes. A longer text keeps its first 80 and gains three dots, so at most 83 are
    // shown.
    constexpr std::size_t kLongest = 80;
    std::string text = engine::DumpJson(value);
    return text.size() > kLongest ? text.substr(0, kLongest) + "..." : text;
}

/// "integer" rather than JSON's "number", so that 1.5 for a whole-number field reads sensibly.
std::string KindName(const engine::Json& value) {
    if (value.is_number_integer()) {
        return "integer";
    }
    return value.is_number() ? "fractional number" : value.type_name();
}

/// Whether every text in `value` is UTF-8, so that it can be written as JSON.
bool WritableAsJson(const engine::Json& value) {
    // The dump is made only for its exception: the JSON library throws type_error when a string
    // holds bytes that are not UTF-8.
    try {
        (void)value.dump();
        return true;
    } catch (const engine::Json::type_error&) {
        return false;
    }
}

// Changes one field of the stored record. Field name, text and kind are checked against a default
// record before the store is opened, so a mistyped command touches nothing. The changed record
// must then read as a player record before it replaces the stored one.
int Set(Invocation& call, const boltwise::PlayerDataFolder& folder, const std::string& field,
        const std::string& valueText) {
    // A default record serves as the list of field names and of the kind each one holds.
    engine::Json defaults;
    to_json(defaults, GameData{});
    if (!defaults.contains(field)) {
        return Fail(call, "the player record has no field \"" + field + "\"");
    }
    auto parsedValue = engine::ParseJson(valueText);
    // Text that is not JSON is taken as a plain string, so a word needs no JSON quotes. A text
    // field meant to hold 12 does need them: a bare 12 parses as an integer and SameKind refuses
    // it.
    const engine::Json value = parsedValue ? parsedValue.value() : engine::Json(valueText);
    // Has to come before the kind check, whose message dumps the value as JSON through Shown.
    if (!WritableAsJson(value)) {
        return Fail(call, "the value for \"" + field + "\" is not UTF-8 text");
    }
    if (!SameKind(defaults[field], value)) {
        return Fail(call, "\"" + field + "\" holds " + KindName(defaults[field]) + " values, not " +
                              KindName(value) + " (" + Shown(value) + ")");
    }

    auto store = folder.OpenExistingStore();
    if (!store) {
        return Fail(call, store.error());
    }
    // A local, so the lock is held until Set returns. It is declared before the transaction and so
    // outlives it: a rollback still happens under the lock.
    auto lock = boltwise::DataFolderLock::ForChange(folder);
    if (!lock) {
        return Fail(call, lock.error());
    }
    engine::KeyValueStore& kv = *store.value();
    // Read and written back in one immediate transaction: another writer's change cannot land
    // between the read and the write and be overwritten. Every early return rolls it back.
    auto transaction = kv.Begin();
    if (!transaction) {
        return Fail(call, "cannot change the record: " + transaction.error());
    }
    if (!kv.HasKey(Database::kRecordKey)) {
        return Fail(
            call, "no player record in " + folder.Dir().string() + " yet; run `save launch` first");
    }
    // Only an object can take a field by name. Other text is left as it is, and the user is sent
    // to `save launch`.
    auto stored = engine::ParseJson(kv.GetString(Database::kRecordKey));
    if (!stored || !stored->is_object()) {
        return Fail(call,
                    "the stored record is unreadable; `save launch` keeps it aside and "
                    "starts a new one");
    }
    // A copy, because the untouched `stored` is needed again below to find out which part
    // ParseRecord objects to.
    engine::Json changed = stored.value();
    changed[field] = value;

    engine::Device device;
    engine::Random random(std::random_device{}());
    // An identifier that cannot be had is no reason to stop; the device is then used without one
    // being set here.
    if (auto id = folder.DeviceIdentifier(random)) {
        device.SetUniqueIdentifier(id.value());
    }
    const GameData fallback = Database::NewRecord(SystemNow(), device);
    auto record = Database::ParseRecord(engine::DumpJson(changed), fallback);
    if (!record) {
        // Blame the value only when the rest of the stored record reads.
        engine::Json rest = stored.value();
        rest[field] = defaults[field];
        // The second parse puts the field's default in place of the new value. If that fails too,
        // the fault lies elsewhere in the record and the user's value is not blamed for it.
        if (!Database::ParseRecord(engine::DumpJson(rest), fallback)) {
            return Fail(call, "the stored record does not read as a player record (" +
                                  record.error() + "); `save launch` keeps the stored text " +
                                  "aside and gives those fields their defaults");
        }
        return Fail(call, "\"" + field + "\" cannot hold " + Shown(value) + ": " + record.error());
    }
    // Writes the parsed record turned back into text, not the edited JSON, so what is stored is
    // what ParseRecord made of it.
    if (const engine::WriteResult written =
            kv.SetString(Database::kRecordKey, engine::ToJsonText(record.value()));
        !written) {
        return Fail(call, "the record was not changed: " + written.error());
    }
    // Until this succeeds the write is not kept, which is why a failed commit also reports the
    // record as unchanged.
    if (const engine::Status committed = transaction.value().Commit(); !committed) {
        return Fail(call, "the record was not changed: " + committed.error());
    }
    // Shows the field from the parsed record, so the user sees what was stored rather than what
    // was typed.
    engine::Json written;
    to_json(written, record.value());
    call.out << field << " = " << engine::DumpJson(written[field]) << "\n";
    return kExitOk;
}

int Launch(Invocation& call, const boltwise::PlayerDataFolder& folder,
           const std::filesystem::path& resources, engine::UtcSeconds now) {
    // Seeded by the launch time, as play is without --seed: the same `save launch --now` makes
    // the same player (device id, league table), so a prepared folder can be made again.
    const auto seed = static_cast<std::uint64_t>(now.time_since_epoch().count());
    auto launch = boltwise::World::OnDataFolder(folder, engine::Resources(resources), now, seed);
    if (!launch) {
        return Fail(call, launch.error());
    }
    Database& database = launch.value()->Database();
    // No scene is started. The record is read, the pause makes the database save, and only then
    // does Saving() tell whether that save worked, so the order of these three matters.
    database.ReadData();
    database.OnApplicationPause(true);
    if (!database.Saving().Saving()) {
        return Fail(call, "the launch's record was not saved: " + database.Saving().problem);
    }
    call.out << engine::ToIndentedJsonText(database.database) << "\n";
    return kExitOk;
}

// Reads the options, takes the first remaining word as the action and matches it together with its
// number of operands. Misuse ends in `line.Refuse`, a failed action in Fail.
int Run(Invocation& call) {
    auto& args = call.args;
    runner::CommandLine line("save", kUsage, kExitUsage);
    // Only a launch reads the resources and the time; the other actions accept --resources
    // and ignore it.
    std::optional<std::string> resourcesText;
    std::optional<std::string> nowText;
    std::filesystem::path dir;
    line.Options().Text("--resources", resourcesText).Text("--now", nowText).DataFolder(dir);
    // A value means the command ends here with that exit code; otherwise `args` holds the action
    // and its operands.
    if (const auto stop = line.Read(args, call.out, call.err)) {
        return *stop;
    }
    if (args.empty()) {
        return line.Refuse(call.err, "missing action");
    }
    // Tests for a leading dash in the first word only, so a negative number as the VALUE of `set`
    // gets past this check.
    if (args.front().rfind("-", 0) == 0) {
        return line.Refuse(call.err, "unknown option " + args.front());
    }
    const boltwise::PlayerDataFolder folder(dir);
    const std::string action = args.front();
    args.erase(args.begin());

    if (nowText && action != "launch") {
        return line.Refuse(call.err, "--now applies to launch only");
    }
    if (action == "show" && args.empty()) {
        return Show(call, folder);
    }
    if (action == "set" && args.size() == 2) {
        return Set(call, folder, args[0], args[1]);
    }
    if (action == "launch" && args.empty()) {
        engine::UtcSeconds now = SystemNow();
        if (nowText) {
            const auto parsed = runner::ParsePlayTime(*nowText);
            if (!parsed) {
                return line.Refuse(call.err, parsed.error());
            }
            now = parsed.value();
        }
        // Looked for only now, so that `show` and `set` work where no resources can be found.
        const auto resources = runner::FindResources(resourcesText, call.programPath);
        if (!resources) {
            return line.Refuse(call.err, resources.error());
        }
        return Launch(call, folder, resources.value(), now);
    }
    // Unknown actions end here too, as do known ones with too few or too many operands.
    return line.Refuse(call.err, "unexpected arguments for '" + action + "'");
}

// Initialising this constant is what registers the command, before main needs the list; the value
// itself is not read here.
const bool registered =
    RegisterCommand({"save", "show, change or launch the player record of a data folder", Run});

}  // namespace
}  // namespace tools
