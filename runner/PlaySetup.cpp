/*
 * Turns command-line flags into a PlaySetup, and a PlaySetup into a launch ready to run. The two
 * halves meet only in that struct: the flag readers write its fields, and BuildLaunch later reads
 * them without changing them, so one setup can build several launches that differ in elapsed time
 * and index. The readers hold references into the caller's setup, which therefore has to live
 * until the command line has been read. Failures travel back as error values, and the first one
 * ends the work.
 */
#include "runner/PlaySetup.h"

#include <utility>

#include "data/DataAssets.h"
#include "data/PlayerDataFolder.h"
#include "engine/Resources.h"
#include "game/Launch.h"
#include "game/World.h"

namespace runner {

void DeclarePlayFlags(OptionReader& reader, PlaySetup& setup, PlayFlags flags) {
    if (flags.now) {
        reader.Value<engine::UtcSeconds>("--now", setup.now, ParsePlayTime);
    }
    if (flags.seed) {
        // Read after the start time, which gives the seed when none is.
        auto given = std::make_shared<std::optional<std::string>>();
        // The text goes into a shared optional because the follow-up step runs after this
        // function's locals are gone. With no flag, a start time 100 seconds after 1970 gives seed
        // 100.
        reader.Text("--seed", *given).Then([given, &setup]() -> engine::Status {
            if (!*given) {
                setup.seed = static_cast<std::uint64_t>(setup.now.time_since_epoch().count());
                return engine::Status::Ok();
            }
            // A number that does not parse returns before the assignment, so the seed keeps its
            // earlier value.
            auto seed = ParseFlagNumber<std::uint64_t>(**given, "--seed");
            if (!seed) {
                return engine::Error{seed.error()};
            }
            setup.seed = seed.value();
            return engine::Status::Ok();
        });
    }
    if (flags.remote) {
        // The field is optional while the file reader returns plain values, so the result is
        // wrapped; an unset field still means that no file was given.
        reader.Value<std::optional<engine::Json>>(
            "--remote", setup.remoteValues,
            [](const std::string& file) -> engine::Expected<std::optional<engine::Json>> {
                auto values = ReadRemoteValues(file);
                if (!values) {
                    return engine::Error{values.error()};
                }
                return std::optional<engine::Json>(std::move(values).value());
            });
    }
    if (flags.adLatency) {
        reader.Value<double>("--ad-latency", setup.adLatency, ParseAdLatency);
    }
    if (flags.utcOffset) {
        // Zero is a set value here: it asks for UTC, while leaving the flag out keeps the
        // machine's own zone.
        reader.Value<std::optional<std::chrono::seconds>>(
            "--utc-offset", setup.utcOffset,
            [](const std::string& text) -> engine::Expected<std::optional<std::chrono::seconds>> {
                auto offset = ParseUtcOffset(text);
                if (!offset) {
                    return engine::Error{offset.error()};
                }
                return std::optional<std::chrono::seconds>(offset.value());
            });
    }
    if (flags.size) {
        reader.Value<std::optional<engine::Vec2>>(
            "--size", setup.screenSize,
            [](const std::string& text) -> engine::Expected<std::optional<engine::Vec2>> {
                auto size = ParseScreenSize(text);
                if (!size) {
                    return engine::Error{size.error()};
                }
                return std::optional<engine::Vec2>(size.value());
            });
    }
}

// Assets are loaded before the world is made, so unusable resources fail early. Elapsed time is
// cut to whole seconds: 12.9 moves the start on by 12.
engine::Expected<std::unique_ptr<boltwise::Launch>> BuildLaunch(const PlaySetup& setup,
                                                                double elapsed,
                                                                std::uint64_t launchIndex) {
    const engine::Resources resources(setup.resources);
    auto assets = boltwise::DataAssets::Load(resources);
    if (!assets) {
        return engine::Error{assets.error()};
    }
    boltwise::WorldOptions options;
    options.clock = setup.systemClock ? boltwise::WorldOptions::ClockKind::System
                                      : boltwise::WorldOptions::ClockKind::Manual;
    // A later launch starts where the last one's time stopped, as the device clock would.
    options.startUtc = setup.now + std::chrono::seconds(static_cast<std::int64_t>(elapsed));
    // With seed 5, launches 0, 1 and 2 draw from 5, 6 and 7.
    options.seed = setup.seed + launchIndex;
    options.dataFolder = boltwise::PlayerDataFolder(setup.dataDir);
    options.assets = std::move(assets).value();
    // A failed load is no error here: the world is still created, with the document left as
    // WorldOptions has it.
    if (auto document = resources.LoadText(boltwise::kAdsDocumentPath)) {
        options.adsDocument = std::move(document).value();
    }
    boltwise::DesktopSdkOptions sdkOptions;
    sdkOptions.houseAds.loadLatencySeconds = setup.adLatency;
    sdkOptions.remoteValues = setup.remoteValues;
    sdkOptions.utcOffset = setup.utcOffset;
    sdkOptions.audio = setup.audio;
    auto world = boltwise::World::Create(std::move(options), [&](const engine::Clock& clock) {
        return std::unique_ptr<boltwise::Sdks>(
            boltwise::Sdks::Desktop(clock, setup.dataDir, setup.resources, sdkOptions));
    });
    if (!world) {
        return engine::Error{world.error()};
    }
    return std::make_unique<boltwise::Launch>(
        std::move(world).value(), resources,
        setup.screenSize.value_or(boltwise::MainScene::kDefaultScreen));
}

}  // namespace runner
