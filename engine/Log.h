// The engine's log: info, warning and error lines to a replaceable sink, from any thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

namespace Log {
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);

/// Replaces the sink and returns the previous one. The default sink writes to stderr.
LogSink SetSink(LogSink sink);
/// The sink that writes "[info] message" lines to stderr.
LogSink StderrSink();
}  // namespace Log

/// Collects every line logged while it lives; tests read what was said.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const;
    std::vector<std::string> Texts(LogLevel level) const;
    bool Contains(std::string_view fragment) const;

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    LogSink previous_;
};

}  // namespace engine
