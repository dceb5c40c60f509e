#include "platform/scene/SceneText.h"

#include <cmath>
#include <vector>

#include "platform/core/JsonReader.h"

namespace {
// The converted value, and each value's line in the order a depth-first walk meets them (the
// values move as their parents grow, so their addresses are taken afterwards, in the same walk).
Json Convert(const JsonValue& v, std::vector<size_t>& lines) {
    lines.push_back(static_cast<size_t>(v.Line() > 0 ? v.Line() : 0));
    switch (v.Kind()) {
        case JsonKind::Null:
            return nullptr;
        case JsonKind::Bool:
            return v.Bool();
        case JsonKind::Number: {
            const double d = v.Double();
            // Whole numbers the text wrote are integers (an int field takes them, a float too).
            if (d == std::floor(d) && std::fabs(d) < 9.0e15) return static_cast<int64_t>(d);
            return d;
        }
        case JsonKind::String:
            return v.String();
        case JsonKind::Array: {
            Json out = Json::MakeArray();
            for (const JsonValue& item : v.Items()) out.Push(Convert(item, lines));
            return out;
        }
        case JsonKind::Object: {
            Json out = Json::MakeObject();
            for (const auto& [key, value] : v.Members())
                out.object().emplace_back(key, Convert(value, lines));
            return out;
        }
    }
    return nullptr;
}

void NoteLines(const Json& j, const std::vector<size_t>& lines, size_t& next,
               std::unordered_map<const Json*, size_t>& out) {
    out[&j] = next < lines.size() ? lines[next] : 0;
    ++next;
    if (j.isArray())
        for (const Json& item : j.asArray()) NoteLines(item, lines, next, out);
    else if (j.isObject())
        for (const auto& member : j.asObject()) NoteLines(member.second, lines, next, out);
}
}  // namespace

bool SceneDocument::Read(std::string_view text, std::string& error, size_t& line) {
    JsonDocument doc = JsonDocument::Parse(text, "");
    if (!doc.Parsed()) {
        // The reader's message is ":line: what" without a file name.
        std::string message = doc.Errors().empty() ? "not valid JSON" : doc.Errors()[0];
        line = 0;
        size_t at = 0;
        if (!message.empty() && message[0] == ':') {
            at = 1;
            while (at < message.size() && message[at] >= '0' && message[at] <= '9')
                line = line * 10 + static_cast<size_t>(message[at++] - '0');
            if (at < message.size() && message[at] == ':') ++at;
            while (at < message.size() && message[at] == ' ') ++at;
        }
        error = message.substr(at);
        return false;
    }
    std::vector<size_t> lines;
    root_ = Convert(doc.Root(), lines);
    lines_.clear();
    lines_.reserve(lines.size());
    size_t next = 0;
    NoteLines(root_, lines, next, lines_);
    return true;
}

size_t SceneDocument::LineOf(const Json& value) const {
    auto it = lines_.find(&value);
    return it == lines_.end() ? 0 : it->second;
}
