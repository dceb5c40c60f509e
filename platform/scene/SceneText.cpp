#include "platform/scene/SceneText.h"

#include <cmath>
#include <vector>

#include "platform/core/JsonReader.h"

namespace {
Json Convert(const JsonValue& v) {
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
            for (const JsonValue& item : v.Items()) out.Push(Convert(item));
            return out;
        }
        case JsonKind::Object: {
            Json out = Json::MakeObject();
            for (const auto& [key, value] : v.Members())
                out.object().emplace_back(key, Convert(value));
            return out;
        }
    }
    return nullptr;
}

// The same walk over both trees, once the converted one no longer moves.
void NoteLines(const JsonValue& v, const Json& j, std::unordered_map<const Json*, size_t>& lines) {
    lines[&j] = static_cast<size_t>(v.Line() > 0 ? v.Line() : 0);
    if (j.isArray()) {
        const auto items = v.Items();
        for (size_t i = 0; i < items.size() && i < j.size(); ++i)
            NoteLines(items[i], j.asArray()[i], lines);
    } else if (j.isObject()) {
        const auto members = v.Members();
        for (size_t i = 0; i < members.size() && i < j.size(); ++i)
            NoteLines(members[i].second, j.asObject()[i].second, lines);
    }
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
    root_ = Convert(doc.Root());
    lines_.clear();
    NoteLines(doc.Root(), root_, lines_);
    return true;
}

size_t SceneDocument::LineOf(const Json& value) const {
    auto it = lines_.find(&value);
    return it == lines_.end() ? 0 : it->second;
}
