/*
 * Keeps a map of named integers and strings in memory and mirrors it to one text file in the data
 * folder. The public calls go through Loaded(), which reads the file on first use, except
 * ResetProcessState(), which only drops the state. Reads are answered from the map; a change
 * alters the map first and then has Write() replace the whole file, so a failed write leaves the
 * new value in memory. Serialise() and Parse() are the two halves of the format and must change
 * together.
 */
#include "platform/storage/Settings.h"

#include <charconv>
#include <filesystem>
#include <map>
#include <span>
#include <variant>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/StoredFile.h"

namespace {
// Parse() compares the first line with this exactly, so files written under another header are
// refused as damaged.
constexpr const char* kHeader = "strut-settings 1";

using Value = std::variant<int, std::string>;

// The state shared by all the functions here; `path` and `values` mean something only once
// `loaded` is set.
struct Store {
    bool loaded = false;
    // Fixed when the store loads; a later change of the data folder is seen only after Reload() or
    // ResetProcessState().
    std::string path;
    std::map<std::string, Value> values;
};
Store& S() {
    static Store s;
    return s;
}

// Space separates the fields, a newline ends an entry and '%' starts an escape, so none of them
// may appear raw in a key or value. Control bytes and bytes from 0x7f up are escaped too, which
// keeps the file printable ASCII.
bool Plain(unsigned char c) {
    return c > 0x20 && c < 0x7f && c != '%';
}

// Works byte by byte: "a b%" becomes "a%20b%25", since space is 0x20 and '%' is 0x25.
std::string Encode(const std::string& raw) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : raw) {
        if (Plain(c)) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reverses Encode() and refuses a raw byte that Encode() would have escaped. On failure `out`
// holds whatever was decoded so far.
bool Decode(std::string_view in, std::string& out) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        char c = in[i];
        if (c == '%') {
            // Both digits must be inside the input: "%4" has size 2 and fails at i = 0, while
            // "%41" has size 3 and gives 4 * 16 + 1 = 65, 'A'.
            if (i + 2 >= in.size()) return false;
            int hi = HexDigit(in[i + 1]), lo = HexDigit(in[i + 2]);
            if (hi < 0 || lo < 0) return false;
            out.push_back(static_cast<char>(hi * 16 + lo));
            i += 2;
        } else if (Plain(static_cast<unsigned char>(c))) {
            out.push_back(c);
        } else {
            return false;
        }
    }
    return true;
}

// The map is sorted by key, so equal stores give equal text. The closing count lets Parse() notice
// lost entries.
std::string Serialise(const std::map<std::string, Value>& values) {
    std::string out = std::string(kHeader) + "\n";
    for (auto& [key, v] : values) {
        if (auto* i = std::get_if<int>(&v))
            out += "i " + Encode(key) + " " + std::to_string(*i) + "\n";
        else
            out += "s " + Encode(key) + " " + Encode(std::get<std::string>(v)) + "\n";
    }
    out += "end " + std::to_string(values.size()) + "\n";
    return out;
}

// Parses the whole file; on failure says why, and `values` is unspecified.
bool Parse(const std::string& text, std::map<std::string, Value>& values, std::string& why) {
    values.clear();
    if (text.empty() || text.back() != '\n') {
        why = "it does not end with a complete line";
        return false;
    }
    std::vector<std::string_view> lines;
    // The check above guarantees a final newline, so find() always succeeds here and there is at
    // least one line for front(). The views point into the `text` parameter.
    for (size_t start = 0; start < text.size();) {
        size_t nl = text.find('\n', start);
        lines.emplace_back(text.data() + start, nl - start);
        start = nl + 1;
    }
    if (lines.front() != kHeader) {
        why = "line 1 is not the header \"" + std::string(kHeader) + "\"";
        return false;
    }
    for (size_t n = 1; n < lines.size(); ++n) {
        std::string_view line = lines[n];
        const std::string where = "line " + std::to_string(n + 1) + ": ";
        if (line.starts_with("end ")) {
            size_t count = 0;
            auto tail = line.substr(4);
            auto [p, ec] = std::from_chars(tail.data(), tail.data() + tail.size(), count);
            // The count is compared with the distinct keys read, so a repeated key is refused as
            // well: two entries for one key followed by "end 2" leave values.size() at 1.
            if (ec != std::errc() || p != tail.data() + tail.size() || count != values.size()) {
                why = where + "the entry count does not match";
                return false;
            }
            if (n + 1 != lines.size()) {
                why = where + "text follows the end line";
                return false;
            }
            return true;
        }
        size_t a = line.find(' ');
        size_t b = a == std::string_view::npos ? a : line.find(' ', a + 1);
        // The first space must be at index 1, right after a one-letter type. An empty line gives
        // npos and is refused before line[0] is read. An empty string value is valid: its line
        // ends with the second space.
        if (a != 1 || b == std::string_view::npos || (line[0] != 'i' && line[0] != 's')) {
            why = where + "not an entry";
            return false;
        }
        std::string key, text;
        if (!Decode(line.substr(2, b - 2), key) || !Decode(line.substr(b + 1), text)) {
            why = where + "badly encoded";
            return false;
        }
        if (line[0] == 'i') {
            int v = 0;
            auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            // The number must fill the whole field, so "12x" is refused, as is a value outside the
            // range of int.
            if (text.empty() || ec != std::errc() || p != text.data() + text.size()) {
                why = where + "not a 32-bit integer";
                return false;
            }
            values[key] = v;
        } else {
            values[key] = std::move(text);
        }
    }
    why = "the end line is missing";
    return false;
}

std::string DefaultPath() {
    return (std::filesystem::path(Application::persistentDataPath()) / Settings::kFileName)
        .string();
}

bool Write(Store& s);

// A file that cannot be loaded is kept aside (it may hold the build's service keys) and its last
// copy that loaded whole taken instead (StoredFile).
StoredFile::Options SettingsFileOptions(const std::string& path) {
    StoredFile::Options o;
    // The same limit that Write() checks before it replaces the file.
    o.maxBytes = Settings::kMaxFileBytes;
    o.ownerOnly = true;
    // Parses into a throwaway map, as only the verdict and the reason are wanted; Loaded() parses
    // the chosen bytes again into the store.
    o.whole = [](std::span<const uint8_t> bytes, std::string& why) {
        std::map<std::string, Value> values;
        return Parse(std::string(bytes.begin(), bytes.end()), values, why);
    };
    o.subject = "Stored settings file '" + path + "'";
    o.damaged = "is damaged";
    o.fresh = "starting with no stored settings";
    o.unsaved = "changes to the stored settings are kept in memory only this launch";
    return o;
}

Store& Loaded() {
    Store& s = S();
    if (s.loaded) return s;
    // Set before the file is read, so a missing or unusable file is not tried again on each call.
    s.loaded = true;
    s.path = DefaultPath();
    s.values.clear();
    const StoredFile::Loaded kept = StoredFile::Load(s.path, SettingsFileOptions(s.path));
    std::string why;
    switch (kept.source) {
        case StoredFile::Source::Missing:
            Log::Info("No stored settings at '" + s.path + "'; starting with none");
            return s;
        case StoredFile::Source::File:
            Parse(std::string(kept.bytes.begin(), kept.bytes.end()), s.values, why);
            return s;
        case StoredFile::Source::LastGood:
            Parse(std::string(kept.bytes.begin(), kept.bytes.end()), s.values, why);
            break;
        case StoredFile::Source::None:
            break;
    }
    // The damaged file was kept aside: a whole store goes in its place now rather than at the
    // next change, so that the next launch loads it.
    Write(s);
    return s;
}

// Needs a loaded store, as the path comes from there. Returns true only when the file was
// replaced; the map stays as it is either way.
bool Write(Store& s) {
    // Another game holds the data folder, or the file is a damaged one that could not be kept
    // aside: the load said so once, and the store lives in memory.
    if (!StoredFile::MayWrite(s.path)) return false;
    std::string why;
    const std::string text = Serialise(s.values);
    // A store the reader would refuse must not replace one it can read: the next launch would
    // set it aside and start with none.
    if (text.size() > Settings::kMaxFileBytes) {
        Log::Error("Could not write stored settings file '" + s.path +
                   "': " + std::to_string(text.size()) + " bytes, larger than the " +
                   std::to_string(Settings::kMaxFileBytes) + " bytes allowed");
        return false;
    }
    std::error_code ec;
    const auto dir = std::filesystem::path(s.path).parent_path();
    // Passing `ec` keeps a failure from throwing; it is not examined, and the result of the write
    // below decides.
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    // Owner-only: the store holds the build's service keys.
    AtomicWriteOptions options;
    options.ownerOnly = true;
    if (AtomicFile::Write(s.path, text, why, options)) return true;
    Log::Error("Could not write stored settings file '" + s.path + "': " + why);
    return false;
}

void Put(const std::string& key, Value v) {
    Store& s = Loaded();
    auto it = s.values.find(key);
    // An equal value costs no file write. The type counts too: the integer 1 and the string "1"
    // differ, so the entry is replaced.
    if (it != s.values.end() && it->second == v) return;
    s.values[key] = std::move(v);
    Write(s);
}
}  // namespace

int Settings::GetInt(const std::string& key, int defaultValue) {
    Store& s = Loaded();
    auto it = s.values.find(key);
    if (it == s.values.end()) return defaultValue;
    auto* v = std::get_if<int>(&it->second);
    // No conversion takes place: a string stored under the key gives the default, even if it looks
    // like a number.
    return v ? *v : defaultValue;
}

std::string Settings::GetString(const std::string& key, const std::string& defaultValue) {
    Store& s = Loaded();
    auto it = s.values.find(key);
    if (it == s.values.end()) return defaultValue;
    auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

void Settings::SetInt(const std::string& key, int value) {
    Put(key, value);
}
void Settings::SetString(const std::string& key, const std::string& value) {
    Put(key, value);
}

bool Settings::HasKey(const std::string& key) {
    return Loaded().values.count(key) > 0;
}

bool Settings::IsInt(const std::string& key) {
    Store& s = Loaded();
    auto it = s.values.find(key);
    return it != s.values.end() && std::holds_alternative<int>(it->second);
}

void Settings::DeleteKey(const std::string& key) {
    Store& s = Loaded();
    if (s.values.erase(key)) Write(s);
}

void Settings::DeleteAll() {
    Store& s = Loaded();
    s.values.clear();
    Write(s);
}

// Writes even when nothing changed, so it can retry after a change whose write failed.
bool Settings::Save() {
    return Write(Loaded());
}

// Drops what is in memory, including changes that never reached the file, and works out the path
// afresh.
void Settings::Reload() {
    S() = Store{};
    Loaded();
}

std::string Settings::filePath() {
    return Loaded().path;
}

// Copies of the keys in the map's sorted order, not the order they were set.
std::vector<std::string> Settings::Keys() {
    std::vector<std::string> out;
    for (auto& [k, v] : Loaded().values) out.push_back(k);
    return out;
}

// Writes nothing and loads nothing; the next call that needs the store reads the file again.
void Settings::ResetProcessState() {
    S() = Store{};
}
