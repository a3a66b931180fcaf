// boltwise-tools generate-catalogue: deals, solves and writes the whole level catalogue.
// The solver's seen-set belongs to its process, so the work is shared among worker
// processes of this same program, one per core, each taking every N-th level.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

#include "Cheat/LevelCatalogue.h"
#include "Cheat/LevelProgress.h"
#include "Cheat/LevelText.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "runner/Options.h"
#include "tools/Command.h"

// Fills a folder with levels by running copies of this same program and checking their work at the
// end. Run has two roles: with --worker it deals one share of the levels, and without it RunParent
// starts the workers. Workers write level files straight into the output folder and send only a
// short line for each through a pipe, which CountLevels tallies. When all of them have ended well,
// the parent rereads the files, deals repeats again and writes catalogue.json last. Both roles
// build the same list with Items, since a share is just a start and a stride in it.
extern char** environ;

namespace tools {
namespace {

using boltwise::CatalogueFolder;
using runner::OptionReader;
using runner::ParseFlagNumber;
using runner::TakeOption;
namespace fs = std::filesystem;

constexpr const char* kName = "generate-catalogue";
constexpr int kProgressEvery = 200;

// One worker's share, with 0 <= index < count. The defaults, 0 of 1, stand for the whole list.
struct Shard {
    int index = 0;
    int count = 1;
};

struct Settings {
    std::int64_t seed = 0;
    fs::path out;
    int jobs = 1;
    int levels = boltwise::kCatalogueLevels;
    int hardLevels = boltwise::kCatalogueHardLevels;
    // Chooses the role: empty in the parent, set in a worker. A worker takes its stride from here
    // and does not look at `jobs`.
    std::optional<Shard> worker;
};

struct Item {
    CatalogueFolder folder;
    int number;
};

// The order is relied on twice: workers stride through it, and repeats are settled in it. With 3
// levels, 2 hard levels and 2 workers, worker 0 takes positions 0, 2 and 4 (Level 1, Level 3,
// LevelHard 2) and worker 1 takes Level 2 and LevelHard 1.
std::vector<Item> Items(const Settings& settings) {
    std::vector<Item> items;
    for (int n = 1; n <= settings.levels; ++n) {
        items.push_back({CatalogueFolder::Level, n});
    }
    for (int n = 1; n <= settings.hardLevels; ++n) {
        items.push_back({CatalogueFolder::LevelHard, n});
    }
    return items;
}

engine::Expected<Shard> ParseShard(const std::string& text) {
    const auto slash = text.find('/');
    if (slash == std::string::npos) {
        return engine::Error{"--worker: expected K/N, got \"" + text + "\""};
    }
    auto index = ParseFlagNumber<int>(text.substr(0, slash), "--worker");
    auto count = ParseFlagNumber<int>(text.substr(slash + 1), "--worker");
    // The parse results are tested first, so value() is not called on a failed one. "2/4" passes,
    // while "4/4" is refused because indices start at 0.
    if (!index || !count || count.value() < 1 || index.value() < 0 ||
        index.value() >= count.value()) {
        return engine::Error{"--worker: expected K/N with 0 <= K < N, got \"" + text + "\""};
    }
    return Shard{index.value(), count.value()};
}

engine::Expected<Settings> ParseSettings(std::vector<std::string>& args) {
    Settings settings;
    auto seed = TakeOption(args, "--seed");
    auto out = TakeOption(args, "--out");
    auto worker = TakeOption(args, "--worker");
    // Two layers are checked in turn: here whether an option was malformed, and below whether a
    // required one was given at all.
    for (const auto* option : {&seed, &out, &worker}) {
        if (!*option) {
            return engine::Error{option->error()};
        }
    }
    if (!seed.value() || !out.value()) {
        return engine::Error{"--seed S and --out DIR are required"};
    }
    auto seedValue = ParseFlagNumber<std::int64_t>(*seed.value(), "--seed");
    if (!seedValue) {
        return engine::Error{seedValue.error()};
    }
    settings.seed = seedValue.value();
    settings.out = *out.value();
    // hardware_concurrency may return 0 when the number of cores is unknown. This is set before
    // the counts are read, so that --jobs replaces it.
    settings.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    OptionReader counts;
    counts.Number("--jobs", settings.jobs)
        .Number("--levels", settings.levels)
        .Number("--hard-levels", settings.hardLevels);
    if (auto status = counts.Read(args); !status) {
        return engine::Error{status.error()};
    }
    if (settings.jobs < 1 || settings.levels < 0 || settings.hardLevels < 0) {
        return engine::Error{"--jobs must be at least 1 and the level counts not negative"};
    }
    if (worker.value()) {
        auto shard = ParseShard(*worker.value());
        if (!shard) {
            return engine::Error{shard.error()};
        }
        settings.worker = shard.value();
    }
    // Checked after all options have been taken out of `args`, so anything left is unknown.
    if (!args.empty()) {
        return engine::Error{"unexpected argument '" + args.front() + "'"};
    }
    return settings;
}

// The file name comes from level.no, while DealRepeatsAgain looks for the item's number, so a
// generated level has to carry the number it was asked for.
engine::Status WriteLevel(const Settings& settings, CatalogueFolder folder,
                          const boltwise::Level& level) {
    return engine::WriteTextFile(settings.out / boltwise::CatalogueFile(folder, level.no),
                                 boltwise::LevelToToolText(level));
}

// A worker reports each finished level on its standard output as "done FOLDER NUMBER DEALS".
int RunWorker(const Settings& settings, Shard shard, std::ostream& err) {
    // The solver logs every solution it finds; thousands of deals would bury the progress.
    engine::Log::SetSink(nullptr);
    const auto items = Items(settings);
    // With more workers than levels, the index of a late worker starts past the end; it then deals
    // nothing and exits with success.
    for (std::size_t i = static_cast<std::size_t>(shard.index); i < items.size();
         i += static_cast<std::size_t>(shard.count)) {
        const Item item = items[i];
        // The first deal uses salt 0; DealRepeatsAgain goes on from 1.
        auto generated =
            boltwise::GenerateCatalogueLevel(item.folder, item.number, settings.seed, 0);
        if (!generated) {
            err << kName << ": " << generated.error() << "\n";
            return kExitFailure;
        }
        if (auto status = WriteLevel(settings, item.folder, generated->level); !status) {
            err << kName << ": " << status.error() << "\n";
            return kExitFailure;
        }
        // Sent only after the file is written, so a counted level is one that is on disk.
        // std::endl flushes, because output to a pipe is otherwise held in a buffer and the
        // parent's progress would lag. CountLevels parses these four fields in this order.
        std::cout << "done " << static_cast<int>(item.folder) << ' ' << item.number << ' '
                  << generated->attempts << std::endl;
    }
    return kExitOk;
}

// posix_spawn does not search PATH, so the workers need a real path to the program. Where
// /proc/self/exe cannot be read, the path the program was started with is made absolute instead.
fs::path SelfPath(const std::string& programPath) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::absolute(programPath) : self;
}

// A plain handle that can be copied: destroying it neither closes the pipe nor reaps the process.
// CountLevels closes `output`, RunParent waits for `pid`, and `pending` keeps an unfinished line
// between two reads.
struct Worker {
    pid_t pid = -1;
    int output = -1;
    std::string pending;
};

engine::Expected<Worker> SpawnWorker(const fs::path& self, const Settings& settings, int index) {
    // Every setting that affects Items or the deals has to be passed on, or parent and workers
    // would disagree about the list. The number of jobs travels as the N of K/N.
    std::vector<std::string> words = {
        self.string(),   kName,
        "--seed",        std::to_string(settings.seed),
        "--out",         settings.out.string(),
        "--levels",      std::to_string(settings.levels),
        "--hard-levels", std::to_string(settings.hardLevels),
        "--worker",      std::to_string(index) + "/" + std::to_string(settings.jobs)};
    // These pointers lead into the strings of `words`, which must therefore neither change nor go
    // away before posix_spawn returns.
    std::vector<char*> argv;
    for (auto& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    // Close-on-exec, so that no worker holds the pipe of another one open.
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        return engine::Error{"cannot open a pipe to a worker"};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy made on standard output does not inherit close-on-exec, so it is the one pipe end
    // that stays open in the worker.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    Worker worker;
    const int failed =
        posix_spawn(&worker.pid, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to give up its own write end; while it is open, read never reports the end of
    // the output and CountLevels would wait forever.
    close(fds[1]);
    // posix_spawn returns the error number instead of setting errno, which is why `failed` itself
    // goes to strerror.
    if (failed != 0) {
        close(fds[0]);
        return engine::Error{"cannot start a worker: " + std::string(std::strerror(failed))};
    }
    worker.output = fds[0];
    return worker;
}

// Reads what the workers report until every one has closed its output.
int CountLevels(std::vector<Worker>& workers, boltwise::LevelProgress& progress, long& deals) {
    // Entry w belongs to workers[w] throughout, so finished workers are marked and not erased.
    std::vector<pollfd> fds;
    for (const auto& worker : workers) {
        fds.push_back({worker.output, POLLIN, 0});
    }
    std::size_t open = workers.size();
    char buffer[4096];
    while (open > 0) {
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return kExitFailure;
        }
        for (std::size_t w = 0; w < workers.size(); ++w) {
            // poll ignores negative descriptors, so a finished worker stays in the array without
            // waking it. Any other event, a hang-up included, leads to a read, which tells data
            // from the end.
            if (fds[w].fd < 0 || fds[w].revents == 0) {
                continue;
            }
            const ssize_t got = read(fds[w].fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            // Zero is the end of the output. A read error is treated the same way, and the levels
            // it loses show up in RunParent's count.
            if (got <= 0) {
                close(fds[w].fd);
                fds[w].fd = -1;
                --open;
                continue;
            }
            auto& pending = workers[w].pending;
            pending.append(buffer, static_cast<std::size_t>(got));
            // One read can bring several lines or stop inside one. If "done 0 1" arrives first and
            // "7 3" with its newline later, nothing is parsed until then, and the line gives
            // number 17 with 3 deals.
            for (auto end = pending.find('\n'); end != std::string::npos;
                 end = pending.find('\n')) {
                std::istringstream line(pending.substr(0, end));
                pending.erase(0, end + 1);
                std::string word;
                int folder = 0, number = 0, attempts = 0;
                // A line that does not fit the pattern is dropped without counting.
                if (line >> word >> folder >> number >> attempts && word == "done") {
                    deals += attempts;
                    progress.Add();
                }
            }
        }
    }
    return kExitOk;
}

// Levels are dealt independently, so two can come out alike; the later one of a pair is
// dealt again with the next salt, in a fixed order, so the result does not depend on --jobs.
engine::Status DealRepeatsAgain(const Settings& settings, std::ostream& out) {
    // Maps a level's canonical key to the first file that had it. The levels were made in other
    // processes, so they are read back from the files.
    std::map<std::string, std::string> seen;
    for (const Item& item : Items(settings)) {
        const std::string file = boltwise::CatalogueFile(item.folder, item.number);
        auto text = engine::ReadTextFile(settings.out / file);
        if (!text) {
            return engine::Error{text.error()};
        }
        auto level = boltwise::ParseLevel(text.value(), file);
        if (!level) {
            return engine::Error{level.error()};
        }
        std::string key = boltwise::CanonicalKey(level.value());
        // A new deal can repeat an earlier level as well, so its key is tested again and the salt
        // rises until the key is new: if salt 1 also gives a known level, salt 2 is tried. Each
        // attempt overwrites the file, and later items are compared with the final key.
        for (int salt = 1; seen.count(key) != 0; ++salt) {
            out << file << " repeats " << seen[key] << "; dealing it again" << std::endl;
            auto again =
                boltwise::GenerateCatalogueLevel(item.folder, item.number, settings.seed, salt);
            if (!again) {
                return engine::Error{again.error()};
            }
            if (auto status = WriteLevel(settings, item.folder, again->level); !status) {
                return status;
            }
            key = boltwise::CanonicalKey(again->level);
        }
        seen.emplace(std::move(key), file);
    }
    return engine::Status::Ok();
}

engine::Status MakeDistinct(const Settings& settings, std::ostream& out) {
    // The solver logs every solution; the re-deals report themselves.
    engine::LogSink previous = engine::Log::SetSink(nullptr);
    engine::Status status = DealRepeatsAgain(settings, out);
    // Put back on success and on a returned error alike, because the parent goes on running,
    // unlike a worker, which drops its sink for good.
    engine::Log::SetSink(std::move(previous));
    return status;
}

int RunParent(const Settings& settings, Invocation& invocation) {
    const auto started = std::chrono::steady_clock::now();
    const fs::path self = SelfPath(invocation.programPath);
    std::vector<Worker> workers;
    for (int k = 0; k < settings.jobs; ++k) {
        auto worker = SpawnWorker(self, settings, k);
        if (!worker) {
            invocation.err << kName << ": " << worker.error() << "\n";
            // Workers already running are stopped and waited for, so that a failed start leaves no
            // process still writing levels and no zombie.
            for (const auto& started_worker : workers) {
                kill(started_worker.pid, SIGTERM);
                waitpid(started_worker.pid, nullptr, 0);
            }
            return kExitFailure;
        }
        workers.push_back(worker.value());
    }
    invocation.out << kName << ": " << settings.levels << " levels and " << settings.hardLevels
                   << " hard levels, seed " << settings.seed << ", " << settings.jobs
                   << " worker processes" << std::endl;

    engine::SystemClock clock;
    boltwise::LevelProgress progress(
        kName, clock, [&](const std::string& line) { invocation.out << line << std::endl; },
        kProgressEvery);
    long deals = 0;
    int result = CountLevels(workers, progress, deals);
    // Reaped only after the pipes have been drained, since a worker blocked on a full pipe could
    // not exit. One killed by a signal fails WIFEXITED and counts as failed.
    for (const auto& worker : workers) {
        int status = 0;
        waitpid(worker.pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            result = kExitFailure;
        }
    }
    const int expected = settings.levels + settings.hardLevels;
    // The count is checked besides the exit statuses, so that levels whose reports never arrived
    // also fail the run.
    if (result != kExitOk || progress.Count() != expected) {
        invocation.err << kName << ": a worker failed after " << progress.Count() << " of "
                       << expected << " levels; the files written so far stay\n";
        return kExitFailure;
    }
    progress.Finish();

    // Has to wait until all workers have ended, because it reads and overwrites the files they
    // write.
    if (auto status = MakeDistinct(settings, invocation.out); !status) {
        invocation.err << kName << ": " << status.error() << "\n";
        return kExitFailure;
    }
    boltwise::CatalogueManifest manifest;
    manifest.seed = settings.seed;
    manifest.levels = settings.levels;
    manifest.hardLevels = settings.hardLevels;
    engine::Json json;
    to_json(json, manifest);
    // Written after the level files have their final content; a run that failed earlier returns
    // before this point.
    if (auto status = engine::WriteTextFile(settings.out / "catalogue.json",
                                            engine::DumpJson(json, 4) + "\n");
        !status) {
        invocation.err << kName << ": " << status.error() << "\n";
        return kExitFailure;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    char summary[160];
    // The average covers the deals the workers reported, not those made again for repeats: 1500
    // deals for 1000 levels print as 1.50. With both counts at 0 the division is skipped.
    std::snprintf(summary, sizeof summary, "%d levels in %.1f s on %d workers, %.2f deals a level",
                  expected, seconds, settings.jobs, expected ? double(deals) / expected : 0.0);
    invocation.out << kName << ": " << summary << std::endl;
    return kExitOk;
}

int Run(Invocation& invocation) {
    auto settings = ParseSettings(invocation.args);
    if (!settings) {
        // The usage text leaves out --worker, which SpawnWorker adds to the command line.
        invocation.err << kName << ": " << settings.error() << "\n"
                       << "usage: boltwise-tools " << kName
                       << " --seed S --out DIR [--jobs N] [--levels N] [--hard-levels N]\n";
        return kExitUsage;
    }
    if (settings->worker) {
        return RunWorker(settings.value(), *settings->worker, invocation.err);
    }
    return RunParent(settings.value(), invocation);
}

const bool registered = RegisterCommand(
    {kName,
     "deal and solve the level catalogue into --out DIR (Level/, LevelHard/, catalogue.json)",
     Run});

}  // namespace
}  // namespace tools
