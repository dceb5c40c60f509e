#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A JSON text read into a tree in which every value knows the line it starts on, so that content a
// person wrote is refused with "file:line: what" rather than a bare "bad value". The syntax is
// nlohmann's (its SAX parser; strict JSON, no comments); the tree and the typed reading are ours.
//
// Reading never throws and never stops at the first fault: a getter that finds the wrong type, or
// a required key that is missing, records "file:line: what" in the document and hands back the
// fallback, so a loader reads a whole file and reports every fault in it. Keys a loader never
// asked for are reported by CheckAllRead() (a misspelt "prise" is a fault, not a silent default).

class JsonDocument;

enum class JsonKind { Null, Bool, Number, String, Array, Object };

struct JsonNode;

// One member of an object: the key, the line it is on, whether a reader has asked for it.
struct JsonMember {
    std::string key;
    int line = 0;
    std::unique_ptr<JsonNode> value;
    mutable bool read = false;
};

struct JsonNode {
    JsonKind kind = JsonKind::Null;
    int line = 0;
    bool boolean = false;
    double number = 0.0;
    // Integers are kept exact beside their double when the text is an integer that fits.
    bool integral = false;
    std::int64_t integer = 0;
    std::string text;
    std::vector<JsonNode> items;
    std::vector<JsonMember> members;
    // Set when a reader looked at this object's members: only those are checked for unread keys.
    mutable bool visited = false;
};

// A view of one value of a document, with the name it was reached by ("price", "[3]") for the
// messages. A missing value is an empty view: every getter on it gives its fallback quietly (the
// missing key was already reported once).
class JsonValue {
  public:
    JsonValue() = default;
    JsonValue(JsonDocument* doc, const JsonNode* node, std::string name)
        : doc_(doc), node_(node), name_(std::move(name)) {}

    bool Present() const { return node_ != nullptr; }
    explicit operator bool() const { return Present(); }
    JsonKind Kind() const { return node_ ? node_->kind : JsonKind::Null; }
    bool IsNull() const { return !node_ || node_->kind == JsonKind::Null; }
    int Line() const { return node_ ? node_->line : 0; }
    const std::string& Name() const { return name_; }

    // Objects. Get reports a missing key at the object's line; Find is for optional keys.
    JsonValue Get(std::string_view key) const;
    JsonValue Find(std::string_view key) const;
    bool Has(std::string_view key) const;
    // Every member in file order (each then counts as read), e.g. a table keyed by name.
    std::vector<std::pair<std::string, JsonValue>> Members() const;

    // Arrays (an object or a scalar reports "expected an array" and gives none).
    std::vector<JsonValue> Items() const;
    size_t Size() const;

    // Scalars: the wrong type, or a number that does not fit, reports and gives the fallback.
    std::string String(std::string_view fallback = {}) const;
    bool Bool(bool fallback = false) const;
    // Only integers (no fraction, no exponent that makes one) within int.
    int Int(int fallback = 0) const;
    std::int64_t Int64(std::int64_t fallback = 0) const;
    double Double(double fallback = 0.0) const;
    // Within float's finite range.
    float Float(float fallback = 0.0f) const;

    // Reports "file:line: <name>: what" at this value's line, e.g. for a value out of its range.
    void Error(std::string_view what) const;

    // True when the value is of this kind; reports "expected ..., found ..." when it is present
    // and is not.
    bool Expect(JsonKind kind) const;

  private:
    bool Integer(std::int64_t* out) const;
    const JsonNode* Member(std::string_view key) const;
    JsonDocument* doc_ = nullptr;
    const JsonNode* node_ = nullptr;
    std::string name_;
};

class JsonDocument {
  public:
    // Deeper nesting than this is refused at parse time: no content needs it, and the tree's
    // destructor and CheckAllRead recurse.
    static constexpr int kMaxDepth = 100;

    // Parses text; `file` is the name the messages start with. A syntax error leaves the root null
    // and one error.
    static JsonDocument Parse(std::string_view text, std::string file);
    // Reads and parses a file; a file that cannot be read is one error "file: cannot read".
    static JsonDocument Load(const std::string& path, std::string file = {});

    JsonDocument() = default;
    JsonDocument(JsonDocument&&) noexcept = default;
    JsonDocument& operator=(JsonDocument&&) noexcept = default;

    const std::string& File() const { return file_; }
    // The whole text parsed (errors may still come from reading it).
    bool Parsed() const { return parsed_; }
    JsonValue Root() { return JsonValue(this, parsed_ ? &root_ : nullptr, {}); }

    // Every member of an object a reader looked at that it never asked for: "unknown key".
    void CheckAllRead();

    bool Ok() const { return errors_.empty(); }
    const std::vector<std::string>& Errors() const { return errors_; }
    void AddError(int line, std::string_view what);

  private:
    void CheckNode(const JsonNode& node);
    std::string file_;
    JsonNode root_;
    bool parsed_ = false;
    std::vector<std::string> errors_;
};

// "a string", "an integer"... for messages.
std::string_view JsonKindName(JsonKind kind);
