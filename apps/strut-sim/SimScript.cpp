/*
 * Turns script text into checked commands, or throws SimError at the first mistake. Load reads the
 * file and passes its text to Parse, which splits each line into verb, words and raw rest and
 * keeps the command only once Check accepts it. Check holds the grammar, verb by verb, on top of
 * small helpers that throw with the command's line. The same IsNumber and IsInteger serve the
 * checks and the later SimCommand accessors, so a word that passed converts the same way when the
 * command runs.
 */
#include "apps/strut-sim/SimScript.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <set>
#include <sstream>

#include "platform/core/FloatText.h"
#include "platform/storage/FileRead.h"

namespace {
// The carriage return counts as blank, so a script with Windows line endings parses the same.
std::string Trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r");
    // With b at npos the substr below would throw std::out_of_range.
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return std::string(s.substr(b, e - b + 1));
}

// There is no quoting: a name with a space in it becomes two words, whatever marks surround it.
std::vector<std::string> Words(std::string_view s) {
    std::vector<std::string> out;
    std::istringstream in{std::string(s)};
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

[[noreturn]] void Fail(int line, const std::string& message) {
    throw SimError{line, message};
}

// The count is exact and excludes the verb. It has to run before the helpers below, which index
// c.words without a bounds check.
void Arity(const SimCommand& c, size_t n, const char* usage) {
    if (c.words.size() != n) Fail(c.line, std::string("expected: ") + usage);
}

// `what` names the bound in the message: "wait takes 0 to 3600 seconds".
void NeedNumber(const SimCommand& c, size_t i, bool nonNegative, double max, const char* what) {
    double v = 0;
    if (!SimScript::IsNumber(c.words[i], &v)) Fail(c.line, "not a number: '" + c.words[i] + "'");
    if (nonNegative && v < 0) Fail(c.line, "must not be negative: '" + c.words[i] + "'");
    // The bound is inclusive and applies to both signs. Infinities and NaN never get here, because
    // IsNumber refuses them.
    if (v > max || v < -max) Fail(c.line, "out of range: '" + c.words[i] + "', " + what);
}

// With the default max the range test cannot fail, so the empty text is never shown. `level` and
// `gems` rely on this and have their 32-bit limit checked when they run.
void NeedInteger(const SimCommand& c, size_t i, long max = LONG_MAX, const char* what = "") {
    long v = 0;
    if (!SimScript::IsInteger(c.words[i], &v))
        Fail(c.line, "not a whole number: '" + c.words[i] + "'");
    if (v < 0) Fail(c.line, "must not be negative: '" + c.words[i] + "'");
    if (v > max) Fail(c.line, "out of range: '" + c.words[i] + "', " + what);
}

void NeedPixels(const SimCommand& c, size_t i) {
    NeedNumber(c, i, false, SimScript::kMaxPixels, "a pixel position takes -1000000 to 1000000");
}

// The match is case-sensitive. The list for the message grows while searching, so it is complete
// exactly when nothing matched.
void OneOf(const SimCommand& c, size_t i, std::initializer_list<const char*> options) {
    std::string list;
    for (const char* o : options) {
        if (c.words[i] == o) return;
        list += list.empty() ? o : std::string(", ") + o;
    }
    Fail(c.line, "'" + c.words[i] + "' is not one of " + list);
}

void Check(const SimCommand& c) {
    const std::string& v = c.verb;
    if (v == "launch" || v == "up" || v == "dump" || v == "tree") {
        Arity(c, 0, v.c_str());
    } else if (v == "scene") {
        Arity(c, 1, "scene N or scene NAME");
    } else if (v == "wait" || v == "clock") {
        Arity(c, 1, (v + " SECONDS").c_str());
        // The device clock only moves forward, as a real one does between launches.
        if (v == "wait")
            NeedNumber(c, 0, true, SimScript::kMaxSeconds, "wait takes 0 to 3600 seconds");
        else
            NeedNumber(c, 0, true, SimScript::kMaxClockSeconds,
                       "clock takes 0 to 3153600000 seconds (a hundred years)");
    } else if (v == "frames") {
        Arity(c, 1, "frames N");
        NeedInteger(c, 0, SimScript::kMaxFrames, "frames takes 0 to 1000000");
    } else if (v == "down" || v == "move") {
        // At a pixel, or at the centre of a UI element named by its path.
        if (c.words.size() == 1) return;
        // A path containing a space lands here as two words and then fails as a pixel number.
        Arity(c, 2, (v + " X Y or " + v + " PATH").c_str());
        NeedPixels(c, 0);
        NeedPixels(c, 1);
    } else if (v == "level") {
        Arity(c, 1, "level N");
        NeedInteger(c, 0);
    } else if (v == "gems") {
        Arity(c, 1, "gems N");
        NeedInteger(c, 0);
    } else if (v == "wear") {
        Arity(c, 2, "wear SLOT PIECE");
        OneOf(c, 0, {"hair", "makeup", "top", "skirt", "heel"});
        // Any 32-bit number: -1 takes the piece off, others try a damaged save.
        long piece = 0;
        // Checking the range while the value is still a long means the later cast to int32_t
        // cannot change it.
        if (!SimScript::IsInteger(c.words[1], &piece) || piece < INT32_MIN || piece > INT32_MAX)
            Fail(c.line, "not a 32-bit whole number: '" + c.words[1] + "'");
    } else if (v == "drag") {
        Arity(c, 2, "drag DX SECONDS");
        NeedPixels(c, 0);
        NeedNumber(c, 1, true, SimScript::kMaxSeconds, "a drag takes 0 to 3600 seconds");
    } else if (v == "tap") {
        Arity(c, 1, "tap PATH");
    } else if (v == "type") {
        // Only the path is required; with nothing after it the typed text is empty.
        if (c.words.empty()) Fail(c.line, "expected: type PATH TEXT");
    } else if (v == "choose") {
        Arity(c, 2, "choose PATH INDEX");
        // The upper limit depends on the dropdown's options, so it is checked when the command
        // runs.
        NeedInteger(c, 1);
    } else if (v == "ads") {
        Arity(c, 2, "ads rewarded|interstitial OUTCOME");
        OneOf(c, 0, {"rewarded", "interstitial"});
        // The allowed outcomes depend on the ad kind: `ads rewarded shown` is refused although
        // `shown` suits an interstitial.
        if (c.words[0] == "rewarded")
            OneOf(c, 1, {"success", "fail", "notready", "closeearly"});
        else
            OneOf(c, 1, {"shown", "notready", "failed"});
    } else if (v == "pref") {
        // Both forms have two words, so a key named `delete` cannot be given a value.
        if (c.words.size() != 2) Fail(c.line, "expected: pref KEY VALUE or pref delete KEY");
    } else if (v == "remote") {
        Arity(c, 2, "remote KEY VALUE");
    } else if (v == "fetch") {
        Arity(c, 1, "fetch success|throttled|error|pending");
        OneOf(c, 0, {"success", "throttled", "error", "pending"});
    } else {
        Fail(c.line, "unknown command '" + v + "'");
    }
}
}  // namespace

// A word that is no number gives 0, and an index past the last word throws std::out_of_range.
double SimCommand::Number(size_t i) const {
    double v = 0;
    SimScript::IsNumber(words.at(i), &v);
    return v;
}

long SimCommand::Integer(size_t i) const {
    long v = 0;
    SimScript::IsInteger(words.at(i), &v);
    return v;
}

bool SimScript::IsNumber(std::string_view word, double* out) {
    double v = 0;
    auto [end, ec] = FloatText::Parse(word.data(), word.data() + word.size(), v);
    // The whole word must be consumed: `3s` stops at the s and is refused.
    if (ec != std::errc{} || end != word.data() + word.size() || !std::isfinite(v)) return false;
    if (out) *out = v;
    return true;
}

bool SimScript::IsInteger(std::string_view word, long* out) {
    long v = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    // A value too large for long sets ec and is refused, not wrapped; `1.5` stops at the dot and
    // `+5` does not parse.
    if (ec != std::errc{} || end != word.data() + word.size()) return false;
    if (out) *out = v;
    return true;
}

std::vector<SimCommand> SimScript::Parse(std::string_view text) {
    std::vector<SimCommand> out;
    int line = 0;
    size_t at = 0;
    while (at <= text.size()) {
        size_t nl = text.find('\n', at);
        std::string_view raw =
            text.substr(at, nl == std::string_view::npos ? std::string_view::npos : nl - at);
        // Past the last newline, at becomes size + 1 to end the loop: for "up\ndump" (7
        // characters) it goes 0, 3, 8.
        at = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        // Skipped lines count too, so an error names the line an editor shows.
        ++line;
        std::string trimmed = Trim(raw);
        // Testing after the trim lets a comment be indented; a '#' later in a line is ordinary
        // text.
        if (trimmed.empty() || trimmed[0] == '#') continue;
        SimCommand c;
        c.line = line;
        size_t gap = trimmed.find_first_of(" \t");
        c.verb = trimmed.substr(0, gap);
        // Blanks inside the rest stay as written, which `type` needs, while words loses them.
        if (gap != std::string::npos) c.rest = Trim(std::string_view(trimmed).substr(gap));
        c.words = Words(c.rest);
        Check(c);
        out.push_back(std::move(c));
    }
    return out;
}

std::vector<SimCommand> SimScript::Load(const std::string& path) {
    // A device (/dev/zero), a named pipe or a folder given as the script is refused at once,
    // without waiting on it or reading without end.
    std::string text, error;
    if (FileRead::Whole(path, kMaxBytes, text, error) != FileRead::Result::Read)
        throw SimError{0, "cannot read the script " + path + ": " + error};
    return Parse(text);
}
