/*
 * Passes each log line, as UTF-8, to one process-wide sink guarded by a mutex. A capture swaps in
 * a sink that appends to a shared buffer, and puts the previous sink back when it is destroyed.
 * Nested captures must therefore end in reverse order of creation.
 */
#include "engine/Log.h"

#include <iostream>
#include <memory>
#include <mutex>
#include <string>

#include "engine/Utf8.h"

namespace engine {
namespace {

std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}

// Call only with SinkMutex held; the returned reference is to the shared sink itself.
LogSink& CurrentSink() {
    static LogSink sink = Log::StderrSink();
    return sink;
}

void Write(LogLevel level, std::string_view message) {
    // A line may quote a file's contents, its name or a typed name; every sink gets UTF-8.
    std::string valid;
    if (!IsUtf8(message)) {
        valid = ValidUtf8(message);
        // The view now points into `valid`, which must stay declared outside this block to outlive
        // the sink call.
        message = valid;
    }
    // Held while the sink runs, so lines arrive one at a time; a sink must not log or call
    // SetSink, since this mutex is not recursive.
    std::lock_guard lock(SinkMutex());
    if (CurrentSink()) {
        CurrentSink()(level, message);
    }
}

}  // namespace

namespace Log {
void Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

LogSink SetSink(LogSink sink) {
    std::lock_guard lock(SinkMutex());
    LogSink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

LogSink StderrSink() {
    return [](LogLevel level, std::string_view message) {
        const char* tag = level == LogLevel::Info      ? "info"
                          : level == LogLevel::Warning ? "warning"
                                                       : "error";
        std::cerr << '[' << tag << "] " << message << '\n';
    };
}
}  // namespace Log

struct LogCapture::Shared {
    mutable std::mutex mutex;
    std::vector<Line> lines;
};

LogCapture::LogCapture() : shared_(std::make_shared<Shared>()) {
    // Captures the buffer's shared_ptr rather than `this`, so a sink that outlasts the capture
    // still has a valid buffer.
    previous_ = Log::SetSink([shared = shared_](LogLevel level, std::string_view message) {
        std::lock_guard lock(shared->mutex);
        shared->lines.push_back({level, std::string(message)});
    });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(previous_));
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->lines;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::vector<std::string> texts;
    for (const Line& line : Lines()) {
        if (line.level == level) {
            texts.push_back(line.text);
        }
    }
    return texts;
}

// An empty fragment matches as soon as one line has been captured.
bool LogCapture::Contains(std::string_view fragment) const {
    for (const Line& line : Lines()) {
        if (line.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
