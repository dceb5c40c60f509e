/*
 * Reads JSON text or a file into a tree of nodes and hands out typed, named views of it that
 * report mistakes instead of throwing. nlohmann's SAX events drive a builder that stamps a line on
 * each node; if parsing fails, the tree is emptied and an error recorded. Reads through the views
 * return a fallback on trouble, add an error with file, line and dotted name to the document, and
 * mark the objects and keys they touch. The final check for unknown keys relies on those marks, so
 * it has to come after the reading is done.
 */
#include "platform/core/JsonReader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

// Why nlohmann's SAX interface and not its DOM: its DOM keeps no positions, and its SAX parser is
// iterative (its nesting is a heap vector), so with the depth limit below nothing here recurses
// deeper than kMaxDepth however the text is nested. The line of each value comes from the input:
// the parser reads through LineCountingIterator, which notes the line of the last character it
// handed out. At each SAX call that character is the value's own last character (its closing
// quote, its brace, the end of a literal), or for a number the one character the lexer reads past
// it, which is on the number's line too when it is a newline; tokens never span lines.

namespace {

// The two differ just after a newline has been read. In "[1\n]" the lexer reads the newline to end
// the number 1; then line is 2, but lastLine is still 1, the line the number stands on.
struct LineCount {
    int line = 1;      // line of the next character
    int lastLine = 1;  // line of the character read last
};

// Copies share one LineCount through the pointer, so the count goes on however the parser copies
// or moves its iterator. It also means the text can be walked once only: a second copy advanced
// over the same characters would count their newlines again.
class LineCountingIterator {
  public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    LineCountingIterator(const char* at, LineCount* count) : at_(at), count_(count) {}
    reference operator*() const { return *at_; }
    LineCountingIterator& operator++() {
        count_->lastLine = count_->line;
        if (*at_ == '\n') {
            ++count_->line;
        }
        ++at_;
        return *this;
    }
    LineCountingIterator operator++(int) {
        LineCountingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const LineCountingIterator& other) const { return at_ == other.at_; }
    bool operator!=(const LineCountingIterator& other) const { return at_ != other.at_; }

  private:
    const char* at_;
    LineCount* count_;
};

// Builds the tree with an explicit stack of the open arrays and objects.
class TreeBuilder {
  public:
    TreeBuilder(JsonNode* root, const LineCount* count) : root_(root), count_(count) {}

    bool null() { return Add(JsonNode{}); }
    bool boolean(bool value) {
        JsonNode node;
        node.kind = JsonKind::Bool;
        node.boolean = value;
        return Add(std::move(node));
    }
    bool number_integer(std::int64_t value) {
        JsonNode node;
        node.kind = JsonKind::Number;
        node.number = static_cast<double>(value);
        node.integral = true;
        node.integer = value;
        return Add(std::move(node));
    }
    bool number_unsigned(std::uint64_t value) {
        JsonNode node;
        node.kind = JsonKind::Number;
        node.number = static_cast<double>(value);
        // nlohmann sends non-negative integers here and negative ones to number_integer. One past
        // the int64 range keeps just its double and stays non-integral, so Integer() later refuses
        // it: 9223372036854775808 becomes 2^63 and is reported as out of range.
        if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            node.integral = true;
            node.integer = static_cast<std::int64_t>(value);
        }
        return Add(std::move(node));
    }
    // Text with a fraction or an exponent lands here, so 1e3 is not marked integral although it is
    // whole; Integer() sorts that out when the value is read.
    bool number_float(double value, const std::string&) {
        JsonNode node;
        node.kind = JsonKind::Number;
        node.number = value;
        return Add(std::move(node));
    }
    bool string(std::string& value) {
        JsonNode node;
        node.kind = JsonKind::String;
        node.text = std::move(value);
        return Add(std::move(node));
    }
    bool binary(nlohmann::json::binary_t&) { return Fail("binary values are not JSON"); }
    bool start_object(std::size_t) { return Open(JsonKind::Object); }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(JsonKind::Array); }
    bool end_array() { return Close(); }
    // Adds the member with no value yet; Place fills in the newest member when the value arrives.
    // The search for a duplicate is linear, so the cost of an object grows with the square of its
    // number of keys.
    bool key(std::string& key) {
        JsonNode* object = open_.back();
        for (const JsonMember& member : object->members) {
            if (member.key == key) {
                return Fail("duplicate key \"" + key + "\"");
            }
        }
        JsonMember member;
        member.key = std::move(key);
        member.line = count_->lastLine;
        object->members.push_back(std::move(member));
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        // nlohmann's text is "[json.exception.parse_error.101] parse error at line 1, column 4:
        // syntax error ...": the line is ours, the rest after the position is kept.
        std::string what = ex.what();
        size_t column = what.find(", column ");
        size_t colon = column == std::string::npos ? std::string::npos : what.find(": ", column);
        if (colon != std::string::npos) {
            what = what.substr(colon + 2);
        } else if (size_t bracket = what.find("] "); bracket != std::string::npos) {
            what = what.substr(bracket + 2);
        }
        return Fail(what);
    }

    bool failed() const { return failed_; }
    int errorLine() const { return errorLine_; }
    const std::string& error() const { return error_; }

  private:
    bool Fail(std::string what) {
        // The first failure wins. Returning false tells the parser to stop.
        if (!failed_) {
            failed_ = true;
            errorLine_ = count_->lastLine;
            error_ = std::move(what);
        }
        return false;
    }

    // Places a finished value: the root, the next item of the open array, or the value of the
    // object's newest key. Returns where it went, for Open.
    JsonNode* Place(JsonNode node) {
        // An array or object is placed when it opens, so its line is that of its opening bracket,
        // not its closing one.
        node.line = count_->lastLine;
        if (open_.empty()) {
            *root_ = std::move(node);
            return root_;
        }
        JsonNode* parent = open_.back();
        if (parent->kind == JsonKind::Array) {
            parent->items.push_back(std::move(node));
            return &parent->items.back();
        }
        parent->members.back().value = std::make_unique<JsonNode>(std::move(node));
        return parent->members.back().value.get();
    }
    bool Add(JsonNode node) {
        Place(std::move(node));
        return true;
    }
    bool Open(JsonKind kind) {
        // Checked before placing: with kMaxDepth containers open, the next one is refused. The
        // same limit bounds the recursion in CheckNode.
        if (open_.size() >= static_cast<size_t>(JsonDocument::kMaxDepth)) {
            return Fail("nested deeper than " + std::to_string(JsonDocument::kMaxDepth) +
                        " levels");
        }
        JsonNode node;
        node.kind = kind;
        open_.push_back(Place(std::move(node)));
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }

    JsonNode* root_;
    const LineCount* count_;
    // The open containers, outermost first. The pointers stay good although they point into
    // vectors: new values go to the innermost open container, so an array cannot grow, and move
    // its items, while one of those items is still open here.
    std::vector<JsonNode*> open_;
    bool failed_ = false;
    int errorLine_ = 0;
    std::string error_;
};

std::string NamePrefix(std::string_view name) {
    return name.empty() ? std::string() : std::string(name) + ": ";
}

}  // namespace

// The names carry their article so that Expect can build "expected a number, found a string".
std::string_view JsonKindName(JsonKind kind) {
    switch (kind) {
        case JsonKind::Null:
            return "null";
        case JsonKind::Bool:
            return "a boolean";
        case JsonKind::Number:
            return "a number";
        case JsonKind::String:
            return "a string";
        case JsonKind::Array:
            return "an array";
        case JsonKind::Object:
            return "an object";
    }
    return "a value";
}

JsonDocument JsonDocument::Parse(std::string_view text, std::string file) {
    JsonDocument doc;
    doc.file_ = std::move(file);
    // nlohmann's lexer takes a NUL for the end of the text, and would drop what follows unseen.
    if (size_t nul = text.find('\0'); nul != std::string_view::npos) {
        // Lines count from 1, so the NUL's line is one more than the newlines before it.
        const auto line =
            std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(nul), '\n');
        doc.AddError(static_cast<int>(line) + 1, "a NUL character in the text");
        return doc;
    }
    LineCount count;
    TreeBuilder builder(&doc.root_, &count);
    LineCountingIterator first(text.data(), &count);
    LineCountingIterator last(text.data() + text.size(), &count);
    bool ok = false;
    try {
        ok = nlohmann::json::sax_parse(first, last, &builder);
    } catch (const std::exception& ex) {
        // The SAX parser reports through parse_error; this is only for what it cannot (memory).
        ok = false;
        doc.AddError(count.lastLine, ex.what());
    }
    if (!ok || builder.failed()) {
        // The builder's own error is the most exact. The general message is for a failure that
        // neither the builder nor the catch above has reported.
        if (builder.failed()) {
            doc.AddError(builder.errorLine(), builder.error());
        } else if (doc.errors_.empty()) {
            doc.AddError(count.lastLine, "not valid JSON");
        }
        // Drops the half-built tree, in which a last key may still have no value.
        doc.root_ = JsonNode{};
        return doc;
    }
    doc.parsed_ = true;
    return doc;
}

JsonDocument JsonDocument::Load(const std::string& path, std::string file) {
    if (file.empty()) {
        file = path;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) {
        text << in.rdbuf();
    }
    // An empty file gets past this test: inserting an empty buffer sets the fail bit on the output
    // stream, not on `in`. Parse then receives empty text and reports it as a syntax error.
    if (!in) {
        JsonDocument doc;
        doc.file_ = std::move(file);
        doc.AddError(0, "cannot read");
        return doc;
    }
    return Parse(text.str(), std::move(file));
}

void JsonDocument::AddError(int line, std::string_view what) {
    std::string text = file_;
    if (line > 0) {
        text += ":" + std::to_string(line);
    }
    text += ": ";
    text += what;
    errors_.push_back(std::move(text));
}

// Call once, after the last read: a key not yet read by then is reported as unknown, and a second
// call would add the same errors again.
void JsonDocument::CheckAllRead() {
    if (parsed_) {
        CheckNode(root_);
    }
}

// With {"a":1,"b":2} and only "a" read, "b" is reported. An object nobody looked into is passed
// over whole, while arrays are always searched, since their items carry no read marks.
void JsonDocument::CheckNode(const JsonNode& node) {
    if (node.kind == JsonKind::Array) {
        for (const JsonNode& item : node.items) {
            CheckNode(item);
        }
    } else if (node.kind == JsonKind::Object && node.visited) {
        for (const JsonMember& member : node.members) {
            if (!member.read) {
                AddError(member.line, "unknown key \"" + member.key + "\"");
            } else {
                CheckNode(*member.value);
            }
        }
    }
}

void JsonValue::Error(std::string_view what) const {
    if (doc_) {
        doc_->AddError(Line(), NamePrefix(name_) + std::string(what));
    }
}

// An absent value fails without a word: Get has already reported the missing key, or Find was used
// because the key is optional. So a chain of reads below one missing key gives one error.
bool JsonValue::Expect(JsonKind kind) const {
    if (!node_) {
        return false;
    }
    if (node_->kind == kind) {
        return true;
    }
    Error("expected " + std::string(JsonKindName(kind)) + ", found " +
          std::string(JsonKindName(node_->kind)));
    return false;
}

const JsonNode* JsonValue::Member(std::string_view key) const {
    if (!Expect(JsonKind::Object)) {
        return nullptr;
    }
    // Set even when the key is not found, so that a misspelt optional key still shows up as
    // unknown in CheckNode.
    node_->visited = true;
    for (const JsonMember& member : node_->members) {
        if (member.key == key) {
            member.read = true;
            return member.value.get();
        }
    }
    return nullptr;
}

// For required keys. The result is absent on failure but keeps its full name, such as "a.b", and
// reads from it give their fallbacks.
JsonValue JsonValue::Get(std::string_view key) const {
    std::string name = name_.empty() ? std::string(key) : name_ + "." + std::string(key);
    if (!node_) {
        return JsonValue(doc_, nullptr, std::move(name));
    }
    const JsonNode* found = Member(key);
    // If this is not an object, Member has already reported the wrong kind, and a missing key
    // error would be a second one for the same mistake.
    if (!found && node_->kind == JsonKind::Object) {
        Error("missing key \"" + std::string(key) + "\"");
    }
    return JsonValue(doc_, found, std::move(name));
}

// For optional keys: a missing one is no error. A key present with the value null is not absent,
// though, and typed reads of it report "found null".
JsonValue JsonValue::Find(std::string_view key) const {
    std::string name = name_.empty() ? std::string(key) : name_ + "." + std::string(key);
    return JsonValue(doc_, node_ ? Member(key) : nullptr, std::move(name));
}

// Leaves no marks, so a key that is tested here but never read can still be reported as unknown.
bool JsonValue::Has(std::string_view key) const {
    if (!node_ || node_->kind != JsonKind::Object) {
        return false;
    }
    for (const JsonMember& member : node_->members) {
        if (member.key == key) {
            return true;
        }
    }
    return false;
}

// For objects whose keys are data: all of them count as read, so none is reported as unknown.
// Objects nested in the values are still checked.
std::vector<std::pair<std::string, JsonValue>> JsonValue::Members() const {
    std::vector<std::pair<std::string, JsonValue>> out;
    if (!Expect(JsonKind::Object)) {
        return out;
    }
    node_->visited = true;
    for (const JsonMember& member : node_->members) {
        member.read = true;
        std::string name = name_.empty() ? member.key : name_ + "." + member.key;
        out.emplace_back(member.key, JsonValue(doc_, member.value.get(), std::move(name)));
    }
    return out;
}

// Items are named by position, as in "list[0]", so errors point at the one concerned.
std::vector<JsonValue> JsonValue::Items() const {
    std::vector<JsonValue> out;
    if (!Expect(JsonKind::Array)) {
        return out;
    }
    out.reserve(node_->items.size());
    for (size_t i = 0; i < node_->items.size(); ++i) {
        out.emplace_back(doc_, &node_->items[i], name_ + "[" + std::to_string(i) + "]");
    }
    return out;
}

// Gives 0 for an absent value or a scalar, with no error and no marks.
size_t JsonValue::Size() const {
    if (!node_) {
        return 0;
    }
    if (node_->kind == JsonKind::Array) {
        return node_->items.size();
    }
    if (node_->kind == JsonKind::Object) {
        return node_->members.size();
    }
    return 0;
}

std::string JsonValue::String(std::string_view fallback) const {
    return Expect(JsonKind::String) ? node_->text : std::string(fallback);
}

bool JsonValue::Bool(bool fallback) const {
    return Expect(JsonKind::Bool) ? node_->boolean : fallback;
}

// Writes *out only when it returns true; every false for a present value has already been
// reported.
bool JsonValue::Integer(std::int64_t* out) const {
    if (!Expect(JsonKind::Number)) {
        return false;
    }
    // Taken from the exact integer, since a double cannot hold them all: 9007199254740993 would
    // come back as 9007199254740992.
    if (node_->integral) {
        *out = node_->integer;
        return true;
    }
    double value = node_->number;
    // Whole numbers written as 3.0 or 1e3 pass; 2.5 does not. The range test below must precede
    // the cast, which is undefined for a double that does not fit.
    if (value != std::floor(value)) {
        Error("expected an integer, found a fraction");
        return false;
    }
    // 2^63 is exactly representable; anything at or past it (either sign) does not fit.
    if (value >= 9223372036854775808.0 || value < -9223372036854775808.0) {
        Error("integer out of range");
        return false;
    }
    *out = static_cast<std::int64_t>(value);
    return true;
}

std::int64_t JsonValue::Int64(std::int64_t fallback) const {
    std::int64_t value = 0;
    return Integer(&value) ? value : fallback;
}

int JsonValue::Int(int fallback) const {
    std::int64_t value = 0;
    if (!Integer(&value)) {
        return fallback;
    }
    // Compared as 64-bit values, before narrowing could change the number.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        Error("integer out of range");
        return fallback;
    }
    return static_cast<int>(value);
}

double JsonValue::Double(double fallback) const {
    return Expect(JsonKind::Number) ? node_->number : fallback;
}

float JsonValue::Float(float fallback) const {
    if (!Expect(JsonKind::Number)) {
        return fallback;
    }
    // Converting a double beyond float's range is undefined, so 1e39 is refused here. Lost
    // precision is accepted silently.
    if (std::fabs(node_->number) > static_cast<double>(std::numeric_limits<float>::max())) {
        Error("number out of range");
        return fallback;
    }
    return static_cast<float>(node_->number);
}
