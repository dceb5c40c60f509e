#pragma once
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// Where and why a JSON text was refused. Offsets count bytes from the start of the text; line and
// column count from 1 (column in bytes).
struct JsonError {
    size_t offset = 0;
    size_t line = 1;
    size_t column = 1;
    std::string message;

    // "at character 138 (line 3, column 7): expected ',' or '}'"
    std::string ToString() const;
};

// A JSON value: null, bool, number, string, array or object. Integers written without fraction or
// exponent that fit in 64 bits stay exact (`isInt`); every other number is a double. Objects keep
// their keys in the order given; the parser refuses duplicate keys rather than pick one.
class Json {
  public:
    enum class Type { Null, Bool, Int, Double, String, Array, Object };
    using Array = std::vector<Json>;
    using Member = std::pair<std::string, Json>;
    using Object = std::vector<Member>;

    struct ParseOptions {
        size_t maxDepth = 64;  // arrays and objects nested deeper than this are refused
    };

    Json() = default;
    Json(std::nullptr_t) {}
    Json(bool b) : v_(b) {}
    // Any integer type; an unsigned value above the int64 range wraps around.
    template <std::integral T>
    requires(!std::same_as<T, bool>) Json(T i) : v_(static_cast<int64_t>(i)) {}
    Json(double d) : v_(d) {}
    Json(const char* s) : v_(std::string(s)) {}
    Json(std::string s) : v_(std::move(s)) {}
    Json(std::string_view s) : v_(std::string(s)) {}
    Json(Array a) : v_(std::move(a)) {}
    Json(Object o) : v_(std::move(o)) {}
    static Json MakeArray() { return Json(Array{}); }
    static Json MakeObject() { return Json(Object{}); }

    // Parses one value filling the whole text (surrounding white space allowed). On failure returns
    // false, leaves `out` untouched and fills `error`.
    static bool Parse(std::string_view text, Json& out, JsonError& error,
                      const ParseOptions& options);
    static bool Parse(std::string_view text, Json& out, JsonError& error) {
        return Parse(text, out, error, ParseOptions{});
    }

    // Compact text, no spaces, keys in their order. Doubles in the shortest form that reads back to
    // the same double, with ".0" kept on whole numbers so they read back as doubles; a non-finite
    // double, which JSON cannot hold, is written as null.
    std::string Dump() const;
    void DumpTo(std::string& out) const;
    static void AppendQuoted(std::string& out, std::string_view text);

    Type type() const { return static_cast<Type>(v_.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isInt() const { return type() == Type::Int; }
    bool isDouble() const { return type() == Type::Double; }
    bool isNumber() const { return isInt() || isDouble(); }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isObject() const { return type() == Type::Object; }

    // Typed reads; each returns the fallback when the value has another type. asDouble also reads
    // integers.
    bool asBool(bool fallback = false) const;
    int64_t asInt(int64_t fallback = 0) const;
    double asDouble(double fallback = 0) const;
    const std::string& asString() const;  // "" for a non-string
    const Array& asArray() const;         // empty for a non-array
    const Object& asObject() const;       // empty for a non-object
    Array& array();                       // turns a non-array into an empty array first
    Object& object();                     // turns a non-object into an empty object first

    // Object access: Find gives nullptr for a missing key (or a non-object); Set replaces the value
    // of an existing key in place or appends the key at the end.
    const Json* Find(std::string_view key) const;
    Json& Set(std::string_view key, Json value);
    void Push(Json value) { array().push_back(std::move(value)); }
    size_t size() const;  // elements of an array, members of an object, 0 otherwise

    friend bool operator==(const Json& a, const Json& b) { return a.v_ == b.v_; }

    static const char* TypeName(Type t);

  private:
    std::variant<std::nullptr_t, bool, int64_t, double, std::string, Array, Object> v_;
};
