/*
 * Write is the one way in: the mute flag and least level decide only the stderr echo, while the
 * line is stored and counted either way. State lives in function-local statics, built on first
 * use, so logging works even during static initialisation elsewhere.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace {
std::vector<LogLine>& Sink() {
    static std::vector<LogLine> lines;
    return lines;
}
std::uint64_t& Written() {
    static std::uint64_t count = 0;
    return count;
}
bool& Echo() {
    static bool echo = true;
    return echo;
}
LogLevel& EchoLevel() {
    static LogLevel least = LogLevel::Info;
    return least;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    if (Echo() && level >= EchoLevel()) {
        const char* tag = level == LogLevel::Info      ? "info"
                          : level == LogLevel::Warning ? "warning"
                                                       : "error";
        // A string_view need not end in a null byte, so the precision bounds the read.
        std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
    }
    // Half goes at once: at 10000 lines the oldest 5000 are erased, so the costly shift happens
    // once per 5000 writes.
    auto& lines = Sink();
    // Keep the newest lines: a long soak must not grow memory without bound.
    if (lines.size() >= kMaxKeptLines)
        lines.erase(lines.begin(), lines.begin() + kMaxKeptLines / 2);
    lines.push_back({level, std::string(text)});
    ++Written();
}

const std::vector<LogLine>& Log::Lines() {
    return Sink();
}
std::uint64_t Log::written() {
    return Written();
}

bool Log::Contains(LogLevel level, std::string_view fragment) {
    for (const auto& l : Sink())
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

// The running count stays, so a count a reader remembers still holds.
void Log::Clear() {
    Sink().clear();
}
void Log::SetEcho(bool echo) {
    Echo() = echo;
}
void Log::SetEchoLevel(LogLevel least) {
    EchoLevel() = least;
}
