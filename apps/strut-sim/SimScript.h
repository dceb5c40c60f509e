#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A mistake in a script, or a step that cannot be done, at the script's line.
struct SimError {
    int line = 0;
    std::string message;
};

// One script line: its verb, the words after it, and the raw text after the verb (for `type`,
// whose text may hold spaces).
struct SimCommand {
    int line = 0;
    std::string verb;
    std::vector<std::string> words;
    std::string rest;

    // The numbers of this command's words, already checked by the parser.
    double Number(size_t i) const;
    long Integer(size_t i) const;
};

// Reads a script whole before anything runs, so a typo at the end is found before a long run.
// Blank lines and lines starting with '#' are skipped. Throws SimError.
class SimScript {
  public:
    // A script is read as the game reads its files: a regular file of at most this size.
    static constexpr size_t kMaxBytes = 1u << 20;
    // The bounds of a script's numbers. Past them a line would run for days of frames, or reach
    // values the game's floats and clock cannot hold.
    static constexpr double kMaxSeconds = 3600;  // wait, drag: an hour of game time
    static constexpr long kMaxFrames = 1000000;
    static constexpr double kMaxPixels = 1e6;                       // down, move, drag
    static constexpr double kMaxClockSeconds = 100 * 365 * 86400.;  // clock: a hundred years

    static std::vector<SimCommand> Parse(std::string_view text);
    static std::vector<SimCommand> Load(const std::string& path);

    static bool IsNumber(std::string_view word, double* out = nullptr);
    static bool IsInteger(std::string_view word, long* out = nullptr);
};
