/*
 * Turns a live object tree into JSON, and JSON into laid-out text. A Writer walks from the root
 * down, writing each object's transform, then its components through the registry's field table,
 * then its children. When only differences are wanted, it makes one untouched component per type
 * on a hidden scratch object and leaves out plain fields that equal it; the scratch object goes
 * when the Writer does. Pretty is a separate step that works on finished JSON alone.
 */
#include "platform/scene/SceneDump.h"

#include <map>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"

namespace {
// Climbs from the target and puts each name in front: for b inside a under the root, the path
// grows from "b" to "a/b" and is returned when the climb meets the root. An empty result means a
// reference to nothing.
std::string PathFrom(const SceneObject& root, const SceneObject* target) {
    if (!target) return "";
    if (target == &root) return ".";
    std::string path;
    for (const Transform* t = &target->transform(); t; t = t->parent()) {
        if (&t->gameObject() == &root) return path;
        path = path.empty() ? t->gameObject().name : t->gameObject().name + "/" + path;
    }
    return "/" + path;  // outside the root: from the scene's top
}

// The index check comes first because each std::get on b below throws if b holds another
// alternative. The last line takes whatever is left to be a list of strings, so a new alternative
// of FieldValue needs its own branch above it. Floats are compared without tolerance, so a tiny
// drift counts as changed.
bool Same(const FieldValue& a, const FieldValue& b) {
    if (a.index() != b.index()) return false;
    if (const auto* c = std::get_if<AnimationCurve>(&a)) {
        const auto& d = std::get<AnimationCurve>(b);
        if (c->keys.size() != d.keys.size()) return false;
        for (size_t i = 0; i < c->keys.size(); ++i) {
            const Keyframe &x = c->keys[i], &y = d.keys[i];
            if (x.time != y.time || x.value != y.value || x.inTangent != y.inTangent ||
                x.outTangent != y.outTangent)
                return false;
        }
        return true;
    }
    if (const auto* v = std::get_if<Vector2>(&a)) {
        const auto& w = std::get<Vector2>(b);
        return v->x == w.x && v->y == w.y;
    }
    if (const auto* v = std::get_if<Vector3>(&a)) {
        const auto& w = std::get<Vector3>(b);
        return v->x == w.x && v->y == w.y && v->z == w.z;
    }
    if (const auto* v = std::get_if<Color>(&a)) {
        const auto& w = std::get<Color>(b);
        return v->r == w.r && v->g == w.g && v->b == w.b && v->a == w.a;
    }
    if (const auto* v = std::get_if<bool>(&a)) return *v == std::get<bool>(b);
    if (const auto* v = std::get_if<int64_t>(&a)) return *v == std::get<int64_t>(b);
    if (const auto* v = std::get_if<float>(&a)) return *v == std::get<float>(b);
    if (const auto* v = std::get_if<std::string>(&a)) return *v == std::get<std::string>(b);
    return std::get<std::vector<std::string>>(a) == std::get<std::vector<std::string>>(b);
}

Json Floats(std::initializer_list<float> fs) {
    Json out = Json::MakeArray();
    for (float f : fs) out.Push(ComponentRegistry::Number(f));
    return out;
}

// Lives for one dump: it borrows the root, the registry and the options, and adds a scratch object
// to the root's engine the first time a default is needed.
class Writer {
  public:
    Writer(const SceneObject& root, const ComponentRegistry& registry,
           const SceneDump::Options& options)
        : root_(root), registry_(registry), options_(options) {}
    // The holders made by Default hang under the scratch object, so this one call covers them all.
    // Without it, a dump would leave hidden objects in the scene.
    ~Writer() {
        if (scratch_) scratch_->engine().Destroy(scratch_);
    }

    // With `everything` off, a value is written only when it is not the plain one: a bare object
    // at (0, 2, 0), not turned and of scale 1, gives just its name and position. Children follow
    // in their order, each by a recursive call.
    Json Object(const SceneObject& obj) {
        Json out = Json::MakeObject();
        out.Set("name", obj.name);
        const bool all = options_.everything;
        if (all || obj.tag != "Untagged") out.Set("tag", obj.tag.str());
        if (all || obj.layer != 0) out.Set("layer", obj.layer);
        if (all || !obj.activeSelf()) out.Set("active", obj.activeSelf());
        const Transform& t = obj.transform();
        const Vector3 p = t.localPosition(), s = t.localScale();
        const Quaternion q = t.localRotation();
        // A UI element's place is its rectangle's: the position follows from it.
        const bool placed = obj.GetComponent<RectTransform>() == nullptr;
        if (all || (placed && (p.x != 0 || p.y != 0 || p.z != 0)))
            out.Set("position", Floats({p.x, p.y, p.z}));
        // Four numbers, which the parser takes as a quaternion; it would read three as degrees.
        if (all || q.x != 0 || q.y != 0 || q.z != 0 || q.w != 1)
            out.Set("rotation", Floats({q.x, q.y, q.z, q.w}));
        if (all || s.x != 1 || s.y != 1 || s.z != 1) out.Set("scale", Floats({s.x, s.y, s.z}));
        Json components = Json::MakeArray();
        for (const auto& c : obj.components()) components.Push(ComponentJson(*c));
        if (all || components.size()) out.Set("components", std::move(components));
        Json children = Json::MakeArray();
        for (const Transform* child : t.children()) children.Push(Object(child->gameObject()));
        if (all || children.size()) out.Set("children", std::move(children));
        return out;
    }

  private:
    Json ComponentJson(const Component& c) {
        Json out = Json::MakeObject();
        // typeid on the reference gives the component's real class, which is what the registry is
        // searched by.
        const ComponentType* type = registry_.Find(std::type_index(typeid(c)));
        if (!type) {
            out.Set("component", "?");
            return out;
        }
        out.Set("component", type->name);
        const Component* fresh = options_.everything ? nullptr : Default(*type);
        for (const FieldDecl& f : type->fields) {
            if (f.kind == FieldKind::Ref) {
                const std::string path = PathFrom(root_, f.getRef(c));
                if (!path.empty())
                    out.Set(f.name, path);
                else if (options_.everything)
                    out.Set(f.name, nullptr);
            } else if (f.kind == FieldKind::Event) {
                // A count can show that two trees differ but cannot bring listeners back, so a
                // dump meant as a file leaves it out.
                if (options_.everything) out.Set(f.name, static_cast<int64_t>(f.listenerCount(c)));
            } else if (f.kind == FieldKind::Template) {
                // A recipe read from a file is that file; one of code can only be named.
                const Template& t = f.getTemplate(c);
                if (!t.file.empty())
                    out.Set(f.name, t.file);
                else if (options_.everything)
                    out.Set(f.name, t ? Json("code:" + t.name) : Json(nullptr));
            } else {
                const FieldValue v = f.get(c);
                if (fresh && Same(v, f.get(*fresh))) continue;
                out.Set(f.name, ComponentRegistry::Write(f, v));
            }
        }
        return out;
    }

    // A new component of the type, on a hidden object of its own, so it never wakes.
    const Component* Default(const ComponentType& type) {
        auto it = defaults_.find(&type);
        if (it != defaults_.end()) return it->second;
        if (!scratch_) {
            scratch_ = root_.engine().CreateObject("sceneDumpDefaults");
            // Hidden before any holder is put under it, since a component added under a shown
            // object could wake.
            scratch_->SetActive(false);
        }
        SceneObject* holder = root_.engine().CreateObject(type.name, &scratch_->transform());
        const Component* c = type.add(*holder);
        defaults_[&type] = c;
        return c;
    }

    const SceneObject& root_;
    const ComponentRegistry& registry_;
    const SceneDump::Options& options_;
    SceneObject* scratch_ = nullptr;
    std::map<const ComponentType*, const Component*> defaults_;
};

// One line, with a space after each colon and comma.
void InlineTo(const Json& j, std::string& out) {
    if (j.isObject()) {
        out += "{";
        bool first = true;
        for (const auto& [k, v] : j.asObject()) {
            if (!first) out += ", ";
            first = false;
            Json::AppendQuoted(out, k);
            out += ": ";
            InlineTo(v, out);
        }
        out += "}";
    } else if (j.isArray()) {
        out += "[";
        bool first = true;
        for (const Json& v : j.asArray()) {
            if (!first) out += ", ";
            first = false;
            InlineTo(v, out);
        }
        out += "]";
    } else {
        out += j.Dump();
    }
}

// True for numbers and nested lists of them, such as [1, 2] or [[0, 1], [2, 3]], and for an empty
// list. Anything else inside, such as a string, makes it false, and PrettyTo then starts each
// element on a new line.
bool Flat(const Json& j) {
    if (j.isArray()) {
        for (const Json& e : j.asArray())
            if (!e.isNumber() && !(e.isArray() && Flat(e))) return false;
        return true;
    }
    return false;
}

void PrettyTo(const Json& j, std::string& out, int indent) {
    const std::string pad(static_cast<size_t>(indent + 2), ' ');
    if (j.isObject() && j.size()) {
        std::string one;
        InlineTo(j, one);
        // A component's few fields read best on one line.
        bool nested = false;
        // An object as a value counts as nested even when it is empty; an empty list does not,
        // because Flat accepts it.
        for (const auto& [k, v] : j.asObject())
            if ((v.isArray() && !Flat(v)) || v.isObject()) nested = true;
        // The indent counts toward the width, but the key in front does not: at indent 4, a text
        // of 95 characters stays on one line (99) and one of 96 is broken up (100).
        if (!nested && one.size() + static_cast<size_t>(indent) < 100) {
            out += one;
            return;
        }
        out += "{\n";
        bool first = true;
        for (const auto& [k, v] : j.asObject()) {
            if (!first) out += ",\n";
            first = false;
            out += pad;
            Json::AppendQuoted(out, k);
            out += ": ";
            // The call does not indent its first line, which continues after the key; the indent
            // passed on is for its later lines and closing bracket.
            PrettyTo(v, out, indent + 2);
        }
        out += "\n" + std::string(static_cast<size_t>(indent), ' ') + "}";
    } else if (j.isArray() && j.size() && !Flat(j)) {
        out += "[\n";
        bool first = true;
        for (const Json& v : j.asArray()) {
            if (!first) out += ",\n";
            first = false;
            out += pad;
            PrettyTo(v, out, indent + 2);
        }
        out += "\n" + std::string(static_cast<size_t>(indent), ' ') + "]";
    } else {
        // Scalars, flat arrays and empty containers stay on one line however long they are.
        InlineTo(j, out);
    }
}
}  // namespace

namespace SceneDump {
Json Write(const SceneObject& root, const ComponentRegistry& registry, const Options& options) {
    Writer w(root, registry, options);
    return w.Object(root);
}

std::string Pretty(const Json& json) {
    std::string out;
    PrettyTo(json, out, 0);
    out += "\n";
    return out;
}
}  // namespace SceneDump
