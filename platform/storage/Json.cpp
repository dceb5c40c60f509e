/*
 * Reads JSON text into a tree of Json values and writes such a tree back as compact text.
 * Json::Parse runs a Parser that walks the text with one shared position: each production takes
 * its part, moves the position past it, or records an error and returns false, which ends the
 * walk. The tree reaches the caller only when the entire text was accepted. Writing recurses
 * through DumpTo, which appends to one string. The typed reads test the type before touching the
 * variant, so a mismatch yields a fallback or an empty value instead of an exception.
 */
#include "platform/storage/Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <unordered_set>

#include "platform/core/FloatText.h"
#include "platform/core/Utf8.h"

std::string JsonError::ToString() const {
    return "at character " + std::to_string(offset) + " (line " + std::to_string(line) +
           ", column " + std::to_string(column) + "): " + message;
}

namespace {

// asString, asArray and asObject return references, so on a mismatch they need something that
// outlives the call to refer to.
const std::string kEmptyString;
const Json::Array kEmptyArray;
const Json::Object kEmptyObject;

// Recursive descent over the text, one function per production. The depth check bounds the
// recursion, so hostile input cannot run the stack out.
class Parser {
  public:
    Parser(std::string_view text, const Json::ParseOptions& options)
        : s_(text), options_(options) {}

    // The value is built in a local and moved out at the end, so a failure at any point leaves the
    // caller's value alone. For the text 1 2 the first number parses, the space is skipped, and
    // the 2 at offset 2 is refused.
    bool Run(Json& out, JsonError& error) {
        Json value;
        SkipSpace();
        if (!Value(value, 0)) return Fail(error);
        SkipSpace();
        if (p_ != s_.size()) {
            Error("text after the value");
            return Fail(error);
        }
        out = std::move(value);
        return true;
    }

  private:
    std::string_view s_;
    Json::ParseOptions options_;
    // Offset of the next unread byte. Value expects the white space before it to be skipped
    // already.
    size_t p_ = 0;
    size_t errorAt_ = 0;
    std::string message_;

    bool Fail(JsonError& error) const {
        error.offset = errorAt_;
        error.line = 1;
        error.column = 1;
        for (size_t i = 0; i < errorAt_ && i < s_.size(); ++i) {
            if (s_[i] == '\n') {
                ++error.line;
                error.column = 1;
            } else {
                ++error.column;
            }
        }
        error.message = message_;
        return false;
    }
    // Both helpers return false so that a production can record an error and leave in one
    // statement. A later call overwrites the earlier record, which String uses to replace a
    // message from Hex4 with one about the surrogate pair.
    bool Error(std::string message) { return ErrorAt(p_, std::move(message)); }
    bool ErrorAt(size_t at, std::string message) {
        errorAt_ = at;
        message_ = std::move(message);
        return false;
    }

    // Past the end this gives a null character, which matches nothing the callers compare with, so
    // they need no end check of their own. A real null byte looks the same; AtEnd tells the two
    // apart.
    char Peek() const { return p_ < s_.size() ? s_[p_] : '\0'; }
    bool AtEnd() const { return p_ >= s_.size(); }
    void SkipSpace() {
        while (p_ < s_.size() &&
               (s_[p_] == ' ' || s_[p_] == '\t' || s_[p_] == '\n' || s_[p_] == '\r'))
            ++p_;
    }
    // Near the end substr comes out shorter, so a cut-off word compares unequal. What follows the
    // word is left to the caller: in truex the word is taken, and the x is then refused where a
    // comma, a bracket or the end is due.
    bool Literal(std::string_view word) {
        if (s_.substr(p_, word.size()) != word) return false;
        p_ += word.size();
        return true;
    }

    // depth is the number of arrays and objects already open around this value, 0 at the top. The
    // first character alone picks the production, so there is no backtracking.
    bool Value(Json& out, size_t depth) {
        if (AtEnd()) return Error("unexpected end of text, expected a value");
        char c = Peek();
        switch (c) {
            case '{':
                return ObjectValue(out, depth + 1);
            case '[':
                return ArrayValue(out, depth + 1);
            case '"': {
                std::string text;
                if (!String(text)) return false;
                out = Json(std::move(text));
                return true;
            }
            case 't':
                if (Literal("true")) {
                    out = Json(true);
                    return true;
                }
                break;
            case 'f':
                if (Literal("false")) {
                    out = Json(false);
                    return true;
                }
                break;
            case 'n':
                if (Literal("null")) {
                    out = Json(nullptr);
                    return true;
                }
                break;
            default:
                if (c == '-' || (c >= '0' && c <= '9')) return Number(out);
        }
        // A misspelt true, false or null arrives here too, with the position still on its first
        // letter.
        return Error("expected a value");
    }

    bool ObjectValue(Json& out, size_t depth) {
        // Arrays and objects count together. With a limit of 64, the 64th open one arrives with
        // depth 64 and passes, and the 65th is refused before any of its content is read.
        if (depth > options_.maxDepth)
            return Error("nested deeper than " + std::to_string(options_.maxDepth));
        ++p_;
        Json::Object members;
        // A small object's keys are searched through; from kSearchedKeys on they are also kept in
        // a set, so that an object of many keys is checked for repeats in linear time.
        constexpr size_t kSearchedKeys = 16;
        std::unordered_set<std::string> keys;
        SkipSpace();
        if (Peek() == '}') {
            ++p_;
            out = Json(std::move(members));
            return true;
        }
        for (;;) {
            SkipSpace();
            // A comma leads back here, so a trailing one, as in {"a":1,}, is refused at the
            // closing brace.
            if (Peek() != '"') return Error("expected a string key");
            // Kept for the duplicate error, which points at the key's opening quote; by then the
            // position is past the key.
            size_t keyAt = p_;
            std::string key;
            if (!String(key)) return false;
            bool twice = false;
            if (members.size() < kSearchedKeys) {
                for (const auto& m : members) twice = twice || m.first == key;
            } else {
                // The set is still empty only when the 17th key arrives with 16 members stored.
                // Those are copied in once, and from then on each new key is inserted as it comes;
                // insert gives false in second for a key already there.
                if (keys.empty())
                    for (const auto& m : members) keys.insert(m.first);
                twice = !keys.insert(key).second;
            }
            if (twice) return ErrorAt(keyAt, "key \"" + key + "\" given twice");
            SkipSpace();
            if (Peek() != ':') return Error("expected ':'");
            ++p_;
            SkipSpace();
            Json value;
            if (!Value(value, depth)) return false;
            members.emplace_back(std::move(key), std::move(value));
            SkipSpace();
            if (Peek() == ',') {
                ++p_;
                continue;
            }
            if (Peek() != '}') return Error("expected ',' or '}'");
            ++p_;
            out = Json(std::move(members));
            return true;
        }
    }

    // Follows ObjectValue without the keys. After a comma Value must find something, so [1,] fails
    // at the closing bracket with "expected a value".
    bool ArrayValue(Json& out, size_t depth) {
        if (depth > options_.maxDepth)
            return Error("nested deeper than " + std::to_string(options_.maxDepth));
        ++p_;
        Json::Array items;
        SkipSpace();
        if (Peek() == ']') {
            ++p_;
            out = Json(std::move(items));
            return true;
        }
        for (;;) {
            SkipSpace();
            Json value;
            if (!Value(value, depth)) return false;
            items.push_back(std::move(value));
            SkipSpace();
            if (Peek() == ',') {
                ++p_;
                continue;
            }
            if (Peek() != ']') return Error("expected ',' or ']'");
            ++p_;
            out = Json(std::move(items));
            return true;
        }
    }

    static bool Digit(char c) { return c >= '0' && c <= '9'; }

    // Checks the grammar by hand and only then converts the bytes from start to p_, because
    // std::from_chars alone would accept a spelling such as 007. A fraction or an exponent makes
    // the number a double even when it is whole, as in 1e2.
    bool Number(Json& out) {
        size_t start = p_;
        bool integral = true;
        if (Peek() == '-') ++p_;
        if (!Digit(Peek())) return Error("expected a digit");
        // A leading zero must be the whole integer part: 0.5 passes, 05 is refused at the 5.
        if (Peek() == '0') {
            ++p_;
            if (Digit(Peek())) return Error("leading zero in a number");
        } else {
            while (Digit(Peek())) ++p_;
        }
        if (Peek() == '.') {
            integral = false;
            ++p_;
            if (!Digit(Peek())) return Error("expected a digit after '.'");
            while (Digit(Peek())) ++p_;
        }
        if (Peek() == 'e' || Peek() == 'E') {
            integral = false;
            ++p_;
            if (Peek() == '+' || Peek() == '-') ++p_;
            if (!Digit(Peek())) return Error("expected a digit in the exponent");
            while (Digit(Peek())) ++p_;
        }
        const char* first = s_.data() + start;
        const char* last = s_.data() + p_;
        if (integral) {
            int64_t i = 0;
            auto r = std::from_chars(first, last, i);
            // 9223372036854775807 is kept as an exact integer. One more makes from_chars report a
            // range error, and the same bytes are read again below.
            if (r.ec == std::errc() && r.ptr == last) {
                out = Json(i);
                return true;
            }
            // Too long for 64 bits: falls through to a double, like any other big number.
        }
        double d = 0;
        auto r = FloatText::Parse(first, last, d);
        // The error code does not say which way the range was left, so strtod decides: 1e400 comes
        // back infinite and is refused, while -1e-400 comes back as negative zero and is kept.
        if (r.ec == std::errc::result_out_of_range) {
            // Underflow reads as zero of the right sign; overflow has no double to stand for it.
            double probe = std::strtod(std::string(first, last).c_str(), nullptr);
            if (std::isinf(probe)) return ErrorAt(start, "number out of range");
            d = probe;
        } else if (r.ec != std::errc() || r.ptr != last) {
            return ErrorAt(start, "bad number");
        }
        out = Json(d);
        return true;
    }

    // Each digit shifts the earlier ones up by four bits, so 00e9 builds 0, 0, 0xe, 0xe9. The
    // position moves only once all four are valid, so an error points at the first of them.
    bool Hex4(uint32_t& code) {
        if (p_ + 4 > s_.size()) return Error("bad \\u escape");
        code = 0;
        for (int i = 0; i < 4; ++i) {
            char c = s_[p_ + i];
            code <<= 4;
            if (c >= '0' && c <= '9')
                code |= static_cast<uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                code |= static_cast<uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                code |= static_cast<uint32_t>(c - 'A' + 10);
            else
                return Error("bad \\u escape");
        }
        p_ += 4;
        return true;
    }

    // Length of the well-formed UTF-8 sequence at p_, or 0.
    size_t Utf8Length() const {
        auto b = [&](size_t i) { return static_cast<unsigned char>(s_[p_ + i]); };
        unsigned char c = b(0);
        // Lead bytes from 0x80 to 0xc1 give 0: a continuation byte cannot start a sequence, and
        // 0xc0 or 0xc1 could only spell ASCII the long way.
        size_t n = c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 ? 2 : 0;
        // The whole sequence must lie inside the text before b looks at its later bytes, as b does
        // no bounds check.
        if (n == 0 || c > 0xf4 || p_ + n > s_.size()) return 0;
        for (size_t i = 1; i < n; ++i)
            if ((b(i) & 0xc0) != 0x80) return 0;
        if (n == 3 && c == 0xe0 && b(1) < 0xa0) return 0;   // overlong
        if (n == 3 && c == 0xed && b(1) >= 0xa0) return 0;  // surrogate
        if (n == 4 && c == 0xf0 && b(1) < 0x90) return 0;   // overlong
        if (n == 4 && c == 0xf4 && b(1) >= 0x90) return 0;  // above U+10FFFF
        return n;
    }

    // Starts on the opening quote and ends past the closing one, appending decoded UTF-8. On
    // failure out can hold part of the text; both callers pass a local and drop it.
    bool String(std::string& out) {
        ++p_;  // opening quote
        for (;;) {
            if (AtEnd()) return Error("unterminated string");
            unsigned char c = static_cast<unsigned char>(s_[p_]);
            if (c == '"') {
                ++p_;
                return true;
            }
            if (c < 0x20) return Error("control character in a string");
            if (c >= 0x80) {
                size_t n = Utf8Length();
                if (n == 0) return Error("invalid UTF-8 in a string");
                out.append(s_.substr(p_, n));
                p_ += n;
                continue;
            }
            if (c != '\\') {
                out += static_cast<char>(c);
                ++p_;
                continue;
            }
            size_t escapeAt = p_;
            ++p_;
            // For a backslash at the very end this is a null character, which goes to the bad
            // escape case. The position is then beyond the end, so the error is placed at escapeAt
            // instead.
            char e = Peek();
            ++p_;
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    uint32_t code = 0;
                    if (!Hex4(code)) return false;
                    if (code >= 0xdc00 && code <= 0xdfff)
                        return ErrorAt(escapeAt, "lone low surrogate");
                    if (code >= 0xd800 && code <= 0xdbff) {
                        uint32_t low = 0;
                        if (!Literal("\\u") || !Hex4(low) || low < 0xdc00 || low > 0xdfff)
                            return ErrorAt(escapeAt, "high surrogate without its low half");
                        code = 0x10000 + ((code - 0xd800) << 10) + (low - 0xdc00);
                    }
                    AppendUtf8(out, code);
                    break;
                }
                default:
                    return ErrorAt(escapeAt, "bad escape");
            }
        }
    }
};

void AppendDouble(std::string& out, double d) {
    if (!std::isfinite(d)) {
        out += "null";
        return;
    }
    char buf[64];
    char* end = FloatText::Shortest(buf, buf + sizeof buf, d);  // reads back the same
    std::string_view text(buf, static_cast<size_t>(end - buf));
    out += text;
    // Digits alone, such as 3, would parse back as an integer, so they become 3.0. A text with an
    // exponent already parses as a double.
    if (text.find_first_of(".eE") == std::string_view::npos) out += ".0";
}

}  // namespace

bool Json::Parse(std::string_view text, Json& out, JsonError& error, const ParseOptions& options) {
    return Parser(text, options).Run(out, error);
}

// Bytes from 0x80 up are copied through as they are, without a check that they form valid UTF-8.
void Json::AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (char ch : text) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for control
        // characters in the test against 0x20.
        unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

// type() is the variant's index, so the cases rely on Type and the variant's alternatives standing
// in the same order; otherwise std::get would throw.
void Json::DumpTo(std::string& out) const {
    switch (type()) {
        case Type::Null:
            out += "null";
            break;
        case Type::Bool:
            out += std::get<bool>(v_) ? "true" : "false";
            break;
        case Type::Int: {
            char buf[32];
            // to_chars writes no terminator, so the end comes from r.ptr. The longest value,
            // -9223372036854775808, takes 20 characters.
            auto r = std::to_chars(buf, buf + sizeof buf, std::get<int64_t>(v_));
            out.append(buf, r.ptr);
            break;
        }
        case Type::Double:
            AppendDouble(out, std::get<double>(v_));
            break;
        case Type::String:
            AppendQuoted(out, std::get<std::string>(v_));
            break;
        case Type::Array: {
            out += '[';
            bool first = true;
            for (const auto& item : std::get<Array>(v_)) {
                if (!first) out += ',';
                first = false;
                item.DumpTo(out);
            }
            out += ']';
            break;
        }
        case Type::Object: {
            out += '{';
            bool first = true;
            for (const auto& [key, value] : std::get<Object>(v_)) {
                if (!first) out += ',';
                first = false;
                AppendQuoted(out, key);
                out += ':';
                value.DumpTo(out);
            }
            out += '}';
            break;
        }
    }
}

std::string Json::Dump() const {
    std::string out;
    DumpTo(out);
    return out;
}

bool Json::asBool(bool fallback) const {
    return isBool() ? std::get<bool>(v_) : fallback;
}
// A double is not converted, even a whole one: 3.0 gives the fallback.
int64_t Json::asInt(int64_t fallback) const {
    return isInt() ? std::get<int64_t>(v_) : fallback;
}
double Json::asDouble(double fallback) const {
    if (isDouble()) return std::get<double>(v_);
    if (isInt()) return static_cast<double>(std::get<int64_t>(v_));
    return fallback;
}
// The reference is good only while this value is neither changed nor destroyed.
const std::string& Json::asString() const {
    return isString() ? std::get<std::string>(v_) : kEmptyString;
}
const Json::Array& Json::asArray() const {
    return isArray() ? std::get<Array>(v_) : kEmptyArray;
}
const Json::Object& Json::asObject() const {
    return isObject() ? std::get<Object>(v_) : kEmptyObject;
}
// Whatever value of another type was held before is lost.
Json::Array& Json::array() {
    if (!isArray()) v_ = Array{};
    return std::get<Array>(v_);
}
Json::Object& Json::object() {
    if (!isObject()) v_ = Object{};
    return std::get<Object>(v_);
}

const Json* Json::Find(std::string_view key) const {
    if (!isObject()) return nullptr;
    for (const auto& m : std::get<Object>(v_))
        if (m.first == key) return &m.second;
    return nullptr;
}

// On a null this starts a new object. The returned reference holds until the next append, which
// may move the members.
Json& Json::Set(std::string_view key, Json value) {
    auto& members = object();
    for (auto& m : members)
        if (m.first == key) {
            m.second = std::move(value);
            return m.second;
        }
    members.emplace_back(std::string(key), std::move(value));
    return members.back().second;
}

size_t Json::size() const {
    if (isArray()) return std::get<Array>(v_).size();
    if (isObject()) return std::get<Object>(v_).size();
    return 0;
}

const char* Json::TypeName(Type t) {
    switch (t) {
        case Type::Null:
            return "null";
        case Type::Bool:
            return "a boolean";
        case Type::Int:
            return "an integer";
        case Type::Double:
            return "a number";
        case Type::String:
            return "a string";
        case Type::Array:
            return "an array";
        case Type::Object:
            return "an object";
    }
    return "?";
}
