/*
 * Holds the declared component types and named actions, and converts field values between JSON and
 * the FieldValue variant. AddType supplies the entries that the builders fill, and the Find
 * overloads, NameOf and Schema read them back. Read and Write need no registry, only a field's
 * declaration: its kind picks the variant alternative, and both must agree on it, since Write
 * takes out the one that Read stores.
 */
#include "platform/scene/ComponentRegistry.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

// Returns the first field of that name, or null. The pointer leads into the fields vector, so
// declaring more fields on the type may leave it dangling.
const FieldDecl* ComponentType::Field(std::string_view fieldName) const {
    for (const FieldDecl& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

// Name and type must both match for an entry to be reused. The same type under a second name gets
// its own entry, and looking it up by type then gives the earlier one.
ComponentType& ComponentRegistry::AddType(std::string name, std::type_index type) {
    // A type declared again (the screens' and the scene's fields of one manager, each beside the
    // files that set them) gathers every declaration's fields on the one entry.
    for (const auto& t : types_)
        if (t->name == name && t->type == type) return *t;
    // Each entry has its own allocation, so the reference a builder holds stays good while types_
    // grows.
    auto t = std::make_unique<ComponentType>();
    t->name = std::move(name);
    t->type = type;
    types_.push_back(std::move(t));
    return *types_.back();
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    for (const auto& t : types_)
        if (t->name == name) return t.get();
    return nullptr;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    for (const auto& t : types_)
        if (t->type == type) return t.get();
    return nullptr;
}

// SceneObject is answered before the table is searched, so that Schema can name the target of a
// reference to a plain object.
std::string ComponentRegistry::NameOf(std::type_index type) const {
    if (type == typeid(SceneObject)) return "SceneObject";
    const ComponentType* t = Find(type);
    return t ? t->name : "";
}

// A name used again replaces the earlier action.
void ComponentRegistry::AddAction(std::string name, std::function<void()> action) {
    actions_[std::move(name)] = std::move(action);
}

// The pointer stays valid while other actions are added, as map nodes do not move; adding the same
// name again changes the function it points to.
const std::function<void()>* ComponentRegistry::Action(std::string_view name) const {
    auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : &it->second;
}

namespace {
// These spellings are what Schema puts under "kind".
const char* KindName(FieldKind k) {
    switch (k) {
        case FieldKind::Bool:
            return "bool";
        case FieldKind::Int:
            return "int";
        case FieldKind::Enum:
            return "enum";
        case FieldKind::Float:
            return "float";
        case FieldKind::String:
            return "string";
        case FieldKind::Vector2:
            return "vector2";
        case FieldKind::Vector3:
            return "vector3";
        case FieldKind::Color:
            return "color";
        case FieldKind::Curve:
            return "curve";
        case FieldKind::Ref:
            return "ref";
        case FieldKind::Event:
            return "event";
        case FieldKind::Strings:
            return "strings";
        case FieldKind::Template:
            return "template";
    }
    return "?";
}

// A finite number that fits a float; files never hold NaN or infinities.
bool ReadFloat(const Json& v, float& out) {
    if (!v.isNumber()) return false;
    const double d = v.asDouble();
    // The range is checked before the cast, because converting a double beyond a float's range is
    // undefined: 1e39 is refused, the largest float being about 3.4e38.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

// Takes an array of least to most numbers and writes only as many as it holds, so the caller's
// defaults stay in the rest. The out array needs room for most values.
bool ReadFloats(const Json& v, float* out, size_t least, size_t most) {
    if (!v.isArray() || v.size() < least || v.size() > most) return false;
    for (size_t i = 0; i < v.size(); ++i)
        if (!ReadFloat(v.asArray()[i], out[i])) return false;
    return true;
}
}  // namespace

Json ComponentRegistry::Number(float v) {
    // The float's shortest decimal form, read back as a double, is what the file should show:
    // the fewest digits that read back as the same float (nine always do). Not to_chars, which
    // the page's C++ library lacks for floats.
    if (!std::isfinite(v)) return nullptr;
    char buf[32];
    // For 0.36f one digit gives 0.4, which reads back as another float; two give 0.36, which
    // matches and ends the loop.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    const double d = std::strtod(buf, nullptr);
    // Whole values go out as integers, 5 for 5.0f. Below 1e15 the cast is exact and cannot
    // overflow.
    if (d == std::floor(d) && std::fabs(d) < 1e15) return static_cast<int64_t>(d);
    return d;
}

// Each case returns true once out is set, or breaks to the shared "expected ..." message when the
// shape is wrong. Failures that can say more fill in error and return by themselves. On failure
// out is left untouched.
bool ComponentRegistry::Read(const FieldDecl& field, const Json& v, FieldValue& out,
                             std::string& error) {
    switch (field.kind) {
        case FieldKind::Bool:
            if (!v.isBool()) break;
            out = v.asBool();
            return true;
        case FieldKind::Int:
            if (!v.isInt()) break;
            // FromValue later casts to the member's type without a check, so 3000000000 has to be
            // stopped here.
            if (v.asInt() < std::numeric_limits<int32_t>::min() ||
                v.asInt() > std::numeric_limits<int32_t>::max()) {
                error =
                    "field " + field.name + ": " + std::to_string(v.asInt()) + " is out of range";
                return false;
            }
            out = v.asInt();
            return true;
        case FieldKind::Enum:
            // A name's position is its value: with names Left, Center, Right, "Right" gives 2. The
            // names must therefore follow the enum from 0 without gaps.
            if (v.isString()) {
                for (size_t i = 0; i < field.enumNames.size(); ++i)
                    if (field.enumNames[i] == v.asString()) {
                        out = static_cast<int64_t>(i);
                        return true;
                    }
                std::string names;
                for (const auto& n : field.enumNames) names += (names.empty() ? "" : ", ") + n;
                error = "field " + field.name + ": \"" + v.asString() + "\" is not one of " + names;
                return false;
            }
            // A number must have a name too: with three names 0 to 2 pass, while 3 ends in the
            // shared message.
            if (v.isInt() && v.asInt() >= 0 &&
                v.asInt() < static_cast<int64_t>(field.enumNames.size())) {
                out = v.asInt();
                return true;
            }
            break;
        case FieldKind::Float: {
            float f = 0;
            if (!ReadFloat(v, f)) break;
            out = f;
            return true;
        }
        case FieldKind::String:
            if (!v.isString()) break;
            out = v.asString();
            return true;
        case FieldKind::Vector2: {
            float c[2];
            if (!ReadFloats(v, c, 2, 2)) break;
            out = Vector2{c[0], c[1]};
            return true;
        }
        case FieldKind::Vector3: {
            float c[3];
            if (!ReadFloats(v, c, 3, 3)) break;
            out = Vector3{c[0], c[1], c[2]};
            return true;
        }
        case FieldKind::Color: {
            // Alpha starts at 1, so [1, 0, 0] reads as opaque red.
            float c[4] = {1, 1, 1, 1};
            if (!ReadFloats(v, c, 3, 4)) break;
            out = Color{c[0], c[1], c[2], c[3]};
            return true;
        }
        case FieldKind::Curve: {
            if (!v.isArray()) break;
            std::vector<Keyframe> keys;
            bool ok = true;
            for (const Json& k : v.asArray()) {
                // Tangents left out stay 0: [0.5, 2] is time 0.5, value 2, with flat tangents.
                float c[4] = {0, 0, 0, 0};
                if (!ReadFloats(k, c, 2, 4)) {
                    // The break leaves only the key loop, so the flag carries the failure on to
                    // the switch.
                    ok = false;
                    break;
                }
                keys.push_back({c[0], c[1], c[2], c[3]});
            }
            if (!ok) break;
            AnimationCurve curve(std::move(keys));
            curve.SortKeys();
            out = std::move(curve);
            return true;
        }
        case FieldKind::Ref:
        case FieldKind::Template:
            // Only the text is checked, and it must not be empty; the path is not looked up here.
            if (!v.isString() || v.asString().empty()) break;
            out = v.asString();
            return true;
        case FieldKind::Event:
        case FieldKind::Strings: {
            if (!v.isArray()) break;
            std::vector<std::string> actions;
            for (const Json& a : v.asArray()) {
                if (!a.isString()) {
                    // Clearing makes the size differ from the file's list, which the check after
                    // the loop refuses. An empty list matches at 0 and is accepted.
                    actions.clear();
                    break;
                }
                actions.push_back(a.asString());
            }
            if (actions.size() != v.size()) break;
            out = std::move(actions);
            return true;
        }
    }
    // Indexed by the FieldKind value, so the entries must keep the enum's order, and a new kind
    // needs one at its place.
    static const char* const shapes[] = {"true or false",
                                         "a whole number",
                                         "a name or a whole number",
                                         "a number",
                                         "a string",
                                         "[x, y]",
                                         "[x, y, z]",
                                         "[r, g, b] or [r, g, b, a]",
                                         "[[time, value, inTangent, outTangent], ...]",
                                         "an object's path",
                                         "a list of actions",
                                         "a list of strings",
                                         "a scene file's path"};
    error = "field " + field.name + ": expected " + shapes[static_cast<int>(field.kind)] +
            ", got " + (v.isString() ? "\"" + v.asString() + "\"" : v.Dump());
    // The dump of a wrong value can be long, so the message is cut to 200 bytes and three dots.
    if (error.size() > 200) error = error.substr(0, 200) + "...";
    return false;
}

// The value must hold the alternative that belongs to the field's kind, as Read stores it; with
// another one std::get throws.
Json ComponentRegistry::Write(const FieldDecl& field, const FieldValue& value) {
    auto floats = [](std::initializer_list<float> fs) {
        Json out = Json::MakeArray();
        for (float f : fs) out.Push(Number(f));
        return out;
    };
    switch (field.kind) {
        case FieldKind::Bool:
            return std::get<bool>(value);
        case FieldKind::Int:
            return std::get<int64_t>(value);
        case FieldKind::Enum: {
            const int64_t i = std::get<int64_t>(value);
            // A value without a name is written as its number, so it still shows in the output.
            if (i >= 0 && i < static_cast<int64_t>(field.enumNames.size()))
                return field.enumNames[static_cast<size_t>(i)];
            return i;
        }
        case FieldKind::Float:
            return Number(std::get<float>(value));
        case FieldKind::String:
        case FieldKind::Ref:
        case FieldKind::Template:
            return std::get<std::string>(value);
        case FieldKind::Vector2: {
            const Vector2 v = std::get<Vector2>(value);
            return floats({v.x, v.y});
        }
        case FieldKind::Vector3: {
            const Vector3 v = std::get<Vector3>(value);
            return floats({v.x, v.y, v.z});
        }
        case FieldKind::Color: {
            const Color c = std::get<Color>(value);
            return floats({c.r, c.g, c.b, c.a});
        }
        case FieldKind::Curve: {
            Json out = Json::MakeArray();
            // All four numbers are written for each key, even when the file it came from left the
            // tangents out.
            for (const Keyframe& k : std::get<AnimationCurve>(value).keys)
                out.Push(floats({k.time, k.value, k.inTangent, k.outTangent}));
            return out;
        }
        case FieldKind::Event:
        case FieldKind::Strings: {
            Json out = Json::MakeArray();
            for (const auto& a : std::get<std::vector<std::string>>(value)) out.Push(a);
            return out;
        }
    }
    return nullptr;
}

// Types are added in the order they were registered. Each gets a "fields" object, even an empty
// one, but "methods" only when it has some.
Json ComponentRegistry::Schema() const {
    Json out = Json::MakeObject();
    for (const auto& t : types_) {
        Json fields = Json::MakeObject();
        for (const FieldDecl& f : t->fields) {
            Json d = Json::MakeObject();
            d.Set("kind", KindName(f.kind));
            if (f.kind == FieldKind::Enum) {
                Json names = Json::MakeArray();
                for (const auto& n : f.enumNames) names.Push(n);
                d.Set("values", std::move(names));
            }
            // The target is an empty string when the referenced type has not been registered.
            if (f.kind == FieldKind::Ref) d.Set("target", NameOf(f.target));
            fields.Set(f.name, std::move(d));
        }
        Json type = Json::MakeObject();
        type.Set("fields", std::move(fields));
        if (!t->methods.empty()) {
            Json methods = Json::MakeArray();
            for (const auto& [name, fn] : t->methods) methods.Push(name);
            type.Set("methods", std::move(methods));
        }
        out.Set(t->name, std::move(type));
    }
    return out;
}
