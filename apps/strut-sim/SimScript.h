#pragma once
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
    static std::vector<SimCommand> Parse(std::string_view text);
    static std::vector<SimCommand> Load(const std::string& path);

    static bool IsNumber(std::string_view word, double* out = nullptr);
    static bool IsInteger(std::string_view word, long* out = nullptr);
};
