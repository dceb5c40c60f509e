#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// Process-wide log: every line goes to stderr (unless muted) and into a bounded in-memory sink
// that tests and the simulator read back.
class Log {
  public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // The newest lines (at most kMaxKeptLines), and how many were ever written: a reader that
    // remembers the count finds what came since.
    static const std::vector<LogLine>& Lines();
    static std::uint64_t written();
    static bool Contains(LogLevel level, std::string_view fragment);
    static void Clear();
    // stderr echo; tests mute it to keep their output readable.
    static void SetEcho(bool echo);
    // The least level echoed (every line by default): a player's console keeps to the warnings
    // and errors, what a person should act on, while the sink keeps every line.
    static void SetEchoLevel(LogLevel least);

    static constexpr size_t kMaxKeptLines = 10000;
};
