/*
 * Reads scene files and builds live objects from them. SceneParser turns a file's JSON into a
 * SceneNode tree with templates and overrides folded in and references checked, and SceneLibrary
 * keeps the trees it loads until Forget. Instancing goes through a tree twice: Build makes the
 * objects and sets plain values, then Wire connects references and events, once their targets
 * exist. Objects are held inactive or under construction meanwhile, so that nothing wakes half set
 * up. Faults are gathered as problems while the rest goes on, and ReloadInPlace swaps listed trees
 * for freshly read ones.
 */
#include "platform/scene/SceneFile.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <unordered_map>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/scene/SceneText.h"

std::string SceneProblem::ToString() const {
    if (line == 0) return file + ": " + what;
    return file + ":" + std::to_string(line) + ": " + what;
}

namespace {
// Templates nest at most this deep: deeper is taken for a mistake (and keeps the stack small).
constexpr size_t kMaxTemplateDepth = 16;

// An empty base is the file's root, which paths leave out: Join("", "menu") is "menu" and
// Join("menu", "ok") is "menu/ok".
std::string Join(const std::string& base, const std::string& name) {
    return base.empty() ? name : base + "/" + name;
}

// A reference written relative to a template's root, seen from the file the template is
// instanced in at `at`.
std::string Rebase(const std::string& path, const std::string& at) {
    // A path from the scene's top means the same in any file, and an empty `at` is the file's own
    // root, so neither needs a change. Otherwise, at "menu", "." becomes "menu" and "ok" becomes
    // "menu/ok".
    if (at.empty() || path.empty() || path[0] == '/') return path;
    if (path == ".") return at;
    return at + "/" + path;
}

// Runs once for each file a template passes through. A reference "icon" in a file instanced at
// "row" becomes "row/icon", and when the file holding that row is itself instanced at "list", it
// becomes "list/row/icon". A second run for the same step would add the prefix twice.
void RebaseRefs(SceneNode& node, const std::string& at) {
    for (SceneComponent& c : node.components)
        for (SceneValue& v : c.values) {
            if (v.field->kind == FieldKind::Ref) {
                auto& path = std::get<std::string>(v.value);
                path = Rebase(path, at);
            } else if (v.field->kind == FieldKind::Event) {
                for (std::string& action : std::get<std::vector<std::string>>(v.value)) {
                    // Only the part before the colon is a path: at "menu", "ok:Button.Press" turns
                    // into "menu/ok:Button.Press". An action without a colon is a registered name
                    // and stays as it is.
                    const size_t colon = action.find(':');
                    if (colon != std::string::npos)
                        action = Rebase(action.substr(0, colon), at) + action.substr(colon);
                }
            }
        }
    for (SceneNode& child : node.children) RebaseRefs(child, at);
}

// The node at `path` ("." or "a/b") under `root`; null when there is none.
const SceneNode* NodeAt(const SceneNode& root, std::string_view path) {
    if (path == ".") return &root;
    const SceneNode* at = &root;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const SceneNode* next = nullptr;
        // Of several children with one name the first is taken, so a later twin cannot be reached
        // by a path.
        for (const SceneNode& c : at->children)
            if (c.name == name) {
                next = &c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        // The last name gets an explicit empty rest: npos + 1 wraps to 0, and substr(0) would
        // start the same path again without end.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
}

SceneNode* NodeAt(SceneNode& root, std::string_view path) {
    return const_cast<SceneNode*>(NodeAt(static_cast<const SceneNode&>(root), path));
}

// An object of the scene by its path from the top ("Canvas/ingameMenu"), shown or hidden: a file
// refers to a part of another file whatever the game shows at the time. Objects being destroyed
// are passed over, so a tree rebuilt in place of its old self is found while the old one is
// still there.
SceneObject* SceneObjectAt(const Engine& engine, std::string_view path) {
    const size_t slash = path.find('/');
    const std::string_view top = path.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (SceneObject* o : engine.RootObjects()) {
        if (o->isDestroyPending() || o->name != top) continue;
        // Several roots may share a name, so a walk that fails in one goes on to the next: with
        // two roots named "Canvas", "Canvas/shop" is found in whichever holds "shop".
        SceneObject* at = o;
        std::string_view left = rest;
        while (at && !left.empty()) {
            const size_t s = left.find('/');
            const std::string_view name = left.substr(0, s);
            SceneObject* next = nullptr;
            for (Transform* c : at->transform().children())
                if (c->gameObject().name == name && !c->gameObject().isDestroyPending()) {
                    next = &c->gameObject();
                    break;
                }
            at = next;
            left = s == std::string_view::npos ? std::string_view{} : left.substr(s + 1);
        }
        if (at) return at;
    }
    return nullptr;
}

// Takes the three forms a file writes: "/a/b" from the scene's top, "." for the root itself and
// "a/b" below it. Null means not found.
SceneObject* ObjectAt(SceneObject& root, std::string_view path) {
    if (path.empty()) return nullptr;
    if (path[0] == '/') return SceneObjectAt(root.engine(), path.substr(1));
    if (path == ".") return &root;
    Transform* t = root.transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}
}  // namespace

// Turns one file's JSON into a SceneNode tree, noting each problem with its line.
class SceneParser {
  public:
    // The library, the document, the problems and the stack are borrowed and must outlive the
    // parser. The stack holds the files now being read, outermost first, and is shared with the
    // parsers of the templates they name, which is how a cycle across files is seen.
    SceneParser(SceneLibrary& library, const SceneDocument& doc, std::string file,
                std::vector<SceneProblem>& problems, std::vector<std::string>& stack)
        : lib_(library), doc_(doc), file_(std::move(file)), problems_(problems), stack_(stack) {}

    // Null means that no tree could be made. Lesser faults leave a tree and add to the problems,
    // so a caller has to look at both.
    std::unique_ptr<SceneNode> Root() {
        const Json& root = doc_.root();
        if (!root.isObject()) {
            Problem(root, "a scene file holds one object, {\"name\": ...}");
            return nullptr;
        }
        auto node = std::make_unique<SceneNode>();
        if (!Node(root, *node, "", true)) return nullptr;
        // Waits for the whole tree, as a reference may point to an object written further down or
        // brought in by a template.
        CheckRefs(*node, *node);
        return node;
    }

  private:
    void Problem(const Json& at, std::string what) {
        problems_.push_back({file_, doc_.LineOf(at), std::move(what)});
    }

    // A whole object: from its template, if it names one, then its own keys.
    // `parent`: the path of the object it goes under, from the file's root (unused for the root).
    bool Node(const Json& json, SceneNode& node, const std::string& parent, bool isRoot) {
        // Handled before the other keys, wherever the file puts it, because the template's copy
        // replaces the whole node and would wipe out what had been set.
        if (const Json* t = json.Find("template")) {
            // A template that cannot be had is left out: the object is built from its own keys.
            if (!t->isString())
                Problem(*t, "\"template\" must be a file's path");
            else
                Template(*t, node);
        }
        const Json* name = json.Find("name");
        if (name && name->isString() && !name->asString().empty() &&
            name->asString().find('/') == std::string::npos) {
            node.name = name->asString();
        } else if (name || node.name.empty()) {
            // A path is names joined by '/': a name holding one could never be referred to.
            Problem(name ? *name : json,
                    "an object needs a \"name\" (a non-empty string without '/')");
            // A bad name on an instanced template is reported and the template's own name stays.
            // With no name from either, the object is dropped along with its children.
            if (node.name.empty()) return false;
        }
        node.file = file_;
        node.line = doc_.LineOf(json);
        // Empty for the root, as paths in a file start below it: a child "menu" of the root is at
        // "menu".
        const std::string here = isRoot ? std::string{} : Join(parent, node.name);
        // What the template wrote is relative to its own root, which now stands here.
        RebaseRefs(node, here);
        // Must follow RebaseRefs: the keys here are already written from this file's root, and
        // rebasing them too would turn "menu/ok" into "menu/menu/ok".
        Patch(json, node, here, true);
        return true;
    }

    bool Template(const Json& t, SceneNode& node) {
        const std::string& path = t.asString();
        const SceneLibrary::Entry* entry = TemplateEntry(
            path, "template " + path, [&](std::string what) { Problem(t, std::move(what)); });
        if (!entry) return false;
        // A copy, since later overrides change the node while the library's entry serves other
        // files as well.
        node = *entry->root;
        return true;
    }

    // The template file `path`, read with this one so its faults show where it is named: each of
    // its own faults is this file's too (once each, however often it is used). Null, with the
    // reason told, on a cycle, too deep a nesting or a file that cannot be had.
    template <class Tell>
    const SceneLibrary::Entry* TemplateEntry(const std::string& path, const std::string& named,
                                             Tell tell) {
        // The stack includes the file being read, so one that names itself is caught too. If a
        // names b and b names a, the stack is [a, b] and the message reads "a -> b -> a".
        if (std::find(stack_.begin(), stack_.end(), path) != stack_.end()) {
            std::string cycle;
            for (const auto& s : stack_) cycle += s + " -> ";
            tell("template cycle: " + cycle + path);
            return nullptr;
        }
        // Counts the files now being read, not the templates used: many side by side are fine, but
        // with 16 open a seventeenth is refused.
        if (stack_.size() >= kMaxTemplateDepth) {
            tell("templates nested deeper than " + std::to_string(kMaxTemplateDepth));
            return nullptr;
        }
        const SceneLibrary::Entry& entry = lib_.Get(path, stack_);
        if (!entry.root) {
            std::string why = entry.problems.empty() ? "" : ": " + entry.problems[0].ToString();
            tell(named + " could not be loaded" + why);
            return nullptr;
        }
        for (const SceneProblem& p : entry.problems)
            if (std::none_of(problems_.begin(), problems_.end(), [&p](const SceneProblem& q) {
                    return q.file == p.file && q.line == p.line && q.what == p.what;
                }))
                problems_.push_back(p);
        return &entry;
    }

    // The keys of an object (or of an override) applied over what `node` holds.
    void Patch(const Json& json, SceneNode& node, const std::string& path, bool whole) {
        // `whole` is true for an object's own keys and false for an override's. A value of the
        // wrong kind is reported and the node keeps what it held, so a template's value shows
        // through. Keys apply in the order asObject gives them, and "overrides" reaches the
        // template's children and those that a "children" key has added by then.
        for (const auto& [key, value] : json.asObject()) {
            if (key == "name" || key == "template") {
                if (!whole) Problem(value, "an override cannot change \"" + key + "\"");
            } else if (key == "tag") {
                if (value.isString())
                    node.tag = value.asString();
                else
                    Problem(value, "\"tag\" must be a string");
            } else if (key == "layer") {
                if (value.isInt() && value.asInt() >= 0 && value.asInt() < 32)
                    node.layer = static_cast<int>(value.asInt());
                else
                    Problem(value, "\"layer\" must be a whole number from 0 to 31");
            } else if (key == "active") {
                if (value.isBool())
                    node.active = value.asBool();
                else
                    Problem(value, "\"active\" must be true or false");
            } else if (key == "rotation" && value.isArray() && value.size() == 4) {
                // A quaternion [x, y, z, w], as the dump writes one.
                float q[4];
                bool ok = true;
                for (size_t i = 0; i < 4; ++i) {
                    const Json& e = value.asArray()[i];
                    ok = ok && e.isNumber() && std::isfinite(e.asDouble());
                    q[i] = ok ? static_cast<float>(e.asDouble()) : 0;
                }
                // Four zeros describe no rotation. A list of three does not come here but goes to
                // the next branch, as degrees.
                ok = ok && (q[0] != 0 || q[1] != 0 || q[2] != 0 || q[3] != 0);
                if (ok)
                    node.rotation = Quaternion{q[0], q[1], q[2], q[3]};
                else
                    Problem(value, "\"rotation\" must be [x, y, z] degrees or [x, y, z, w]");
            } else if (key == "position" || key == "scale" || key == "rotation") {
                Vector3 v;
                if (!Vec3(value, v)) {
                    Problem(value, "\"" + key + "\" must be [x, y, z]");
                } else if (key == "position") {
                    node.position = v;
                } else if (key == "scale") {
                    node.scale = v;
                } else {
                    node.rotation = Quaternion::Euler(v.x, v.y, v.z);
                }
            } else if (key == "components") {
                Components(value, node);
            } else if (key == "children") {
                Children(value, node, path);
            } else if (key == "overrides") {
                Overrides(value, node, path);
            } else {
                Problem(value, "unknown key \"" + key + "\" on object " + node.name);
            }
        }
    }

    // Leaves `out` alone unless all three are finite numbers, so one bad element cannot give a
    // half-read position.
    static bool Vec3(const Json& v, Vector3& out) {
        if (!v.isArray() || v.size() != 3) return false;
        float c[3];
        for (size_t i = 0; i < 3; ++i) {
            const Json& e = v.asArray()[i];
            if (!e.isNumber() || !std::isfinite(e.asDouble())) return false;
            c[i] = static_cast<float>(e.asDouble());
        }
        out = {c[0], c[1], c[2]};
        return true;
    }

    void Components(const Json& list, SceneNode& node) {
        if (!list.isArray()) {
            Problem(list, "\"components\" must be a list");
            return;
        }
        for (const Json& c : list.asArray()) {
            const Json* type = c.isObject() ? c.Find("component") : nullptr;
            if (!type || !type->isString()) {
                Problem(c, "a component needs its type: {\"component\": \"Image\", ...}");
                continue;
            }
            const ComponentType* t = lib_.registry().Find(type->asString());
            if (!t) {
                Problem(*type, "unknown component \"" + type->asString() + "\"");
                continue;
            }
            // A type the object (or its template) has already is changed, not added again.
            SceneComponent* into = nullptr;
            // The type is the key, so a node has at most one component of each: naming "Image"
            // again in an override, or twice in one list, changes the one that is there.
            for (SceneComponent& have : node.components)
                if (have.type == t) into = &have;
            if (!into) {
                node.components.push_back({t, {}, doc_.LineOf(c)});
                // push_back may move the vector's elements, so the pointer is taken after it and
                // used only until the next turn of the outer loop.
                into = &node.components.back();
            }
            for (const auto& [key, value] : c.asObject()) {
                if (key == "component") continue;
                const FieldDecl* f = t->Field(key);
                if (!f) {
                    Problem(value, "unknown field \"" + key + "\" on " + t->name);
                    continue;
                }
                // File and line go with the value, so a fault found later, when some other file
                // instances this one, still points to where the value was written.
                SceneValue v{f, {}, file_, doc_.LineOf(value)};
                std::string error;
                if (!ComponentRegistry::Read(*f, value, v.value, error)) {
                    Problem(value, t->name + "." + error);
                    continue;
                }
                // A recipe that cannot be had is left out (one that spawned its own file would
                // spawn without end).
                if (f->kind == FieldKind::Template &&
                    !CheckTemplate(v, std::get<std::string>(v.value)))
                    continue;
                // A field keeps one value, the last one read: a template's "color" and this file's
                // "color" leave only the latter, with this file's line.
                auto same = std::find_if(into->values.begin(), into->values.end(),
                                         [f](const SceneValue& have) { return have.field == f; });
                if (same != into->values.end())
                    *same = std::move(v);
                else
                    into->values.push_back(std::move(v));
            }
            // Set in the table's order, whatever order the file wrote them in.
            std::stable_sort(into->values.begin(), into->values.end(),
                             [t](const SceneValue& a, const SceneValue& b) {
                                 // Both pointers lie in the type's own fields array, so
                                 // subtracting its start gives their places in the table. An
                                 // AudioSource written with "clipLength" first still gets its
                                 // "clip" first, as SetClipLength needs.
                                 return a.field - t->fields.data() < b.field - t->fields.data();
                             });
        }
    }

    // Adds to the children a template gave and replaces none; "overrides" is the way to change
    // those. A child that cannot be built is left out and its siblings stay.
    void Children(const Json& list, SceneNode& node, const std::string& path) {
        if (!list.isArray()) {
            Problem(list, "\"children\" must be a list");
            return;
        }
        for (const Json& c : list.asArray()) {
            if (!c.isObject()) {
                Problem(c, "a child must be an object");
                continue;
            }
            SceneNode child;
            if (Node(c, child, path, false)) node.children.push_back(std::move(child));
        }
    }

    void Overrides(const Json& map, SceneNode& node, const std::string& path) {
        if (!map.isObject()) {
            Problem(map, "\"overrides\" must map objects' paths to their changes");
            return;
        }
        for (const auto& [at, patch] : map.asObject()) {
            // The key is a path from this node, not from the file's root.
            SceneNode* target = NodeAt(node, at);
            if (!target) {
                Problem(patch, "override of a missing object \"" + at + "\" in " + node.name);
                continue;
            }
            if (!patch.isObject()) {
                Problem(patch, "an override must be an object");
                continue;
            }
            // New children inside the patch need their path from the file's root: for a node at
            // "menu" and the key "panel/title", that starts with "menu/panel/title".
            Patch(patch, *target, at == "." ? path : Join(path, at), false);
        }
    }

    // Every reference inside the file must find its object (and, for a component, its type).
    void CheckRefs(const SceneNode& root, const SceneNode& node) {
        for (const SceneComponent& c : node.components)
            for (const SceneValue& v : c.values) {
                if (v.field->kind == FieldKind::Ref)
                    CheckRef(root, v, std::get<std::string>(v.value));
                if (v.field->kind == FieldKind::Event)
                    for (const auto& action : std::get<std::vector<std::string>>(v.value))
                        CheckAction(root, v, action);
            }
        for (const SceneNode& child : node.children) CheckRefs(root, child);
    }

    // A template field's file is read with this one, so its faults show where it is named;
    // false when it cannot be had.
    bool CheckTemplate(const SceneValue& v, const std::string& path) {
        return TemplateEntry(path, "template " + v.field->name + ": " + path,
                             [&](std::string what) { ProblemAt(v, std::move(what)); }) != nullptr;
    }

    void ProblemAt(const SceneValue& v, std::string what) {
        // Uses the place stored with the value, because one that came in through a template
        // belongs to another file.
        problems_.push_back({v.file, v.line, std::move(what)});
    }

    void CheckRef(const SceneNode& root, const SceneValue& v, const std::string& path) {
        if (path[0] == '/') return;  // outside the file: found when instanced
        const SceneNode* target = NodeAt(root, path);
        if (!target) {
            ProblemAt(v, "reference " + v.field->name + " to a missing object \"" + path + "\"");
            return;
        }
        if (v.field->target == typeid(SceneObject)) return;
        const ComponentType* want = lib_.registry().Find(v.field->target);
        if (!want) return;  // a type files cannot add: found on the object when instanced
        for (const SceneComponent& c : target->components)
            if (c.type == want) return;
        ProblemAt(v, "reference " + v.field->name + ": \"" + path + "\" has no " + want->name);
    }

    // An action is either a registered name or "path:Type.Method". In "menu/ok:Button.Press" the
    // path is "menu/ok", the type "Button" and the method "Press". The method is checked even when
    // the path leads outside the file, as that needs only the registry; the object there is looked
    // up when the file is instanced.
    void CheckAction(const SceneNode& root, const SceneValue& v, const std::string& action) {
        const size_t colon = action.find(':');
        if (colon == std::string::npos) {
            if (!lib_.registry().Action(action)) ProblemAt(v, "unknown action \"" + action + "\"");
            return;
        }
        const std::string path = action.substr(0, colon);
        const std::string call = action.substr(colon + 1);
        const size_t dot = call.find('.');
        const ComponentType* type =
            dot == std::string::npos ? nullptr : lib_.registry().Find(call.substr(0, dot));
        if (!type || !type->methods.count(call.substr(dot + 1))) {
            ProblemAt(v, "unknown method \"" + call + "\" (Type.Method)");
            return;
        }
        if (path.empty() || path[0] == '/') return;
        const SceneNode* target = NodeAt(root, path);
        const bool has = target && std::any_of(target->components.begin(), target->components.end(),
                                               [type](const auto& c) { return c.type == type; });
        if (!has)
            ProblemAt(v, "action \"" + action + "\": no " + type->name + " at \"" + path + "\"");
    }

    SceneLibrary& lib_;
    const SceneDocument& doc_;
    std::string file_;
    std::vector<SceneProblem>& problems_;
    std::vector<std::string>& stack_;
};

// `shownAs` is put in front of the paths in a parsed file's problems; ReadText opens files by
// `folder` alone.
SceneLibrary::SceneLibrary(const ComponentRegistry& registry, std::string folder, BuiltIn builtIn,
                           std::string shownAs)
    : registry_(registry),
      folder_(std::move(folder)),
      builtIn_(std::move(builtIn)),
      shownAs_(std::move(shownAs)) {}

// Tries the folder first and the built-in copy second, so a file on disk takes the place of the
// one built in. Any ".." rules a path out, even inside a name such as "a..b.json". When the result
// is false, `text` is as it was.
bool SceneLibrary::ReadText(const std::string& path, std::string& text) const {
    // Only plain relative paths inside the content folder: a file never names one outside it.
    const bool plain = !path.empty() && path[0] != '/' && path.find("..") == std::string::npos &&
                       path.find('\\') == std::string::npos;
    if (!plain) return false;
    if (!folder_.empty()) {
        std::ifstream in(folder_ + "/" + path, std::ios::binary);
        if (in) {
            std::ostringstream s;
            s << in.rdbuf();
            text = s.str();
            return true;
        }
    }
    if (builtIn_)
        if (const std::string* copy = builtIn_(path)) {
            text = *copy;
            return true;
        }
    return false;
}

std::unique_ptr<SceneNode> SceneLibrary::ParseText(const std::string& path, std::string_view text,
                                                   std::vector<SceneProblem>& problems,
                                                   std::vector<std::string>& stack) {
    SceneDocument doc;
    std::string error;
    size_t line = 0;
    if (!doc.Read(text, error, line)) {
        problems.push_back({shownAs_ + path, line, error});
        return nullptr;
    }
    // Pushed before the parser runs, so that the file finds itself here if a template leads back
    // to it, and popped right after, so that two siblings may use the same template.
    stack.push_back(path);
    SceneParser parser(*this, doc, shownAs_ + path, problems, stack);
    auto root = parser.Root();
    stack.pop_back();
    return root;
}

// Works on text that is handed in and does not store the result, though the templates it names are
// read through Get and kept.
std::unique_ptr<SceneNode> SceneLibrary::Parse(const std::string& path, std::string_view text,
                                               std::vector<SceneProblem>& problems) {
    std::vector<std::string> stack;
    return ParseText(path, text, problems, stack);
}

// Failures are kept as well: a missing file gives an entry with no tree and one problem, and it is
// not looked for again until Forget. The reference points into the map and holds until then, even
// as other files are added.
const SceneLibrary::Entry& SceneLibrary::Get(const std::string& path,
                                             std::vector<std::string>& stack) {
    auto it = files_.find(path);
    if (it != files_.end()) return it->second;
    Entry entry;
    std::string text;
    if (!ReadText(path, text))
        entry.problems.push_back({path, 0, "no such content file"});
    else
        entry.root = ParseText(path, text, entry.problems, stack);
    // Stored only now, because parsing can itself call Get and add the templates' entries first.
    return files_.emplace(path, std::move(entry)).first->second;
}

// The tree belongs to the library, so the pointer must not be used after Forget.
const SceneNode* SceneLibrary::Load(const std::string& path) {
    std::vector<std::string> stack;
    return Get(path, stack).root.get();
}

const std::vector<SceneProblem>& SceneLibrary::ProblemsOf(const std::string& path) {
    std::vector<std::string> stack;
    return Get(path, stack).problems;
}

// Objects already instanced are not touched, and templates from TemplateOf share ownership of
// their tree, so they go on building from the old content.
void SceneLibrary::Forget() {
    files_.clear();
}

std::vector<std::string> SceneLibrary::Files() const {
    std::vector<std::string> out;
    for (const auto& [path, entry] : files_) out.push_back(path);
    return out;
}

namespace {
// Pairs a node with what was made from it, so that Wire can come back to it once the whole tree is
// built. The node pointer is borrowed from the library's tree.
struct Built {
    const SceneNode* node;
    SceneObject* object;
    std::vector<Component*> components;  // one for each of the node's, in its order
};

void Build(const SceneNode& node, SceneObject& obj, std::vector<Built>& built,
           SceneLibrary& library) {
    built.push_back({&node, &obj, {}});
    // An index, not a reference: the recursion below grows `built`, which may move its elements.
    const size_t at = built.size() - 1;
    obj.tag = node.tag;
    obj.layer = node.layer;
    if (node.position) obj.transform().SetLocalPosition(*node.position);
    if (node.rotation) obj.transform().SetLocalRotation(*node.rotation);
    if (node.scale) obj.transform().SetLocalScale(*node.scale);
    for (const SceneComponent& c : node.components) {
        Component* comp = c.type->add(obj);
        // Done for each component without exception, as Wire matches components[i] here to the
        // node's components[i].
        built[at].components.push_back(comp);
        if (c.type->setAll) {
            ComponentType::Values plain;
            // Only fields with a plain setter go in; references and events wait for Wire, and
            // templates are set in the loop below. If that leaves none, setAll is not called.
            for (const SceneValue& v : c.values)
                if (v.field->set) plain.emplace_back(v.field, &v.value);
            if (!plain.empty()) c.type->setAll(*comp, plain);
        }
        for (const SceneValue& v : c.values) {
            if (v.field->set && !c.type->setAll) v.field->set(*comp, v.value);
            if (v.field->kind == FieldKind::Template)
                v.field->setTemplate(*comp, library.TemplateOf(std::get<std::string>(v.value)));
        }
    }
    for (const SceneNode& child : node.children) {
        SceneObject* o = obj.engine().CreateObject(child.name, &obj.transform());
        if (!child.active) o->SetActive(false);
        Build(child, *o, built, library);
    }
}

// Finds the object a path in a file names; `insideChecked`: a relative path was checked against
// the file when it was read, so one not found is a part the file left out, not news.
struct Resolver {
    std::function<SceneObject*(std::string_view)> at;
    bool insideChecked = true;
};

// Needs Build to have made the whole tree, since a reference may point to an object that comes
// later. What cannot be connected is skipped, and the component keeps what it had.
void Wire(const Resolver& resolve, const ComponentRegistry& registry, const Built& b,
          std::vector<SceneProblem>& problems) {
    for (size_t i = 0; i < b.node->components.size(); ++i) {
        const SceneComponent& c = b.node->components[i];
        Component* comp = b.components[i];
        for (const SceneValue& v : c.values) {
            auto problem = [&](std::string what, const std::string& path = {}) {
                problems.push_back({v.file, v.line, std::move(what), path.starts_with('/')});
            };
            if (v.field->kind == FieldKind::Ref) {
                const auto& path = std::get<std::string>(v.value);
                SceneObject* target = resolve.at(path);
                // A path inside the file was checked when it was read.
                if (!target && path[0] != '/' && resolve.insideChecked) continue;
                if (!target) {
                    problem("reference " + v.field->name + " to a missing object \"" + path + "\"",
                            path);
                    continue;
                }
                Component* targetComp = nullptr;
                if (v.field->findTarget) {
                    targetComp = v.field->findTarget(*target);
                    if (!targetComp) {
                        // CheckRef has reported this case when the file was read, except for
                        // target types the registry lacks, which it lets through; those are told
                        // here.
                        if (path[0] != '/' && resolve.insideChecked &&
                            registry.Find(v.field->target))
                            continue;
                        problem("reference " + v.field->name + ": \"" + path + "\" has no " +
                                    registry.NameOf(v.field->target),
                                path);
                        continue;
                    }
                }
                v.field->setRef(*comp, target, targetComp);
            } else if (v.field->kind == FieldKind::Event) {
                for (const auto& action : std::get<std::vector<std::string>>(v.value)) {
                    const size_t colon = action.find(':');
                    if (colon == std::string::npos) {
                        if (const auto* fn = registry.Action(action))
                            v.field->addListener(*comp, *fn);
                        else
                            problem("unknown action \"" + action + "\"");
                        continue;
                    }
                    const std::string call = action.substr(colon + 1);
                    const size_t dot = call.find('.');
                    const ComponentType* type =
                        dot == std::string::npos ? nullptr : registry.Find(call.substr(0, dot));
                    // With no type this is an empty iterator that must not be compared; the test
                    // below looks at !type first and stops there.
                    auto method = type ? type->methods.find(call.substr(dot + 1))
                                       : decltype(type->methods)::const_iterator{};
                    SceneObject* target = resolve.at(action.substr(0, colon));
                    Component* callee = target && type ? type->find(*target) : nullptr;
                    if (!type || method == type->methods.end() || !callee) {
                        // Paths and methods inside the file were checked when it was read.
                        if (action[0] != '/' && resolve.insideChecked) continue;
                        problem("action \"" + action + "\" finds nothing to call", action);
                        continue;
                    }
                    // The listener outlives nothing: a destroyed callee is passed over.
                    Ref<Component> ref(callee);
                    auto fn = method->second;
                    v.field->addListener(*comp, [ref, fn] {
                        if (Component* c = ref.get()) fn(*c);
                    });
                }
            }
        }
    }
}
}  // namespace

// Null means that the file has no tree to build; with lesser problems the object is made all the
// same. The file's own problems are added on each call, not just when it is first read.
SceneObject* SceneLibrary::Instance(const std::string& path, Transform* parent,
                                    std::vector<SceneProblem>& problems, Finish finish) {
    std::vector<std::string> stack;
    const Entry& entry = Get(path, stack);
    problems.insert(problems.end(), entry.problems.begin(), entry.problems.end());
    if (!entry.root) return nullptr;
    const SceneNode& node = *entry.root;
    Engine& engine = parent ? parent->gameObject().engine() : Engine::Current();
    SceneObject* root = engine.CreateObject(node.name, parent);
    // Nothing wakes before the whole tree has its fields and references.
    root->SetActive(false);
    std::vector<Built> built;
    Build(node, *root, built, *this);
    const Resolver resolve{[root](std::string_view p) { return ObjectAt(*root, p); }};
    for (const Built& b : built) Wire(resolve, registry_, b, problems);
    // What a finishing step instances (a shop's entries), the step makes again on a reload: only
    // the tree it finishes is listed.
    if (finishing_ == 0) {
        // Entries whose object is gone are removed here, so the list does not grow with each
        // screen that comes and goes.
        std::erase_if(instances_, [](const auto& i) { return !i.root; });
        // Listed before `finish` runs, so that Extend finds the tree even when the finishing step
        // calls it.
        instances_.push_back({root, path, finish});
    }
    if (finish) {
        ++finishing_;
        try {
            finish(*root);
        } catch (...) {
            // Without this, one exception would leave the count above zero, and no later tree
            // would be listed for reloading.
            --finishing_;
            throw;
        }
        --finishing_;
    }
    // Waking comes last, after fields, references and `finish`; a tree whose node is inactive
    // stays hidden.
    root->SetActive(node.active);
    return root;
}

// Runs `more` now and again on each reload, after the finishing steps already there. A tree that
// is not listed, such as one instanced by another's finishing step, gets only the call made here.
void SceneLibrary::Extend(SceneObject& root, Finish more) {
    if (!more) return;
    for (Instanced& i : instances_)
        if (i.root.get() == &root) {
            i.finish = [first = std::move(i.finish), more](SceneObject& r) {
                if (first) first(r);
                more(r);
            };
            break;
        }
    more(root);
}

// Each child of the file's root becomes a top-level object, and the root itself only stands for
// the scene. An empty `roots` asks for all of them. A name in `roots` that the file lacks is
// reported, and the others are still built.
std::vector<SceneObject*> SceneLibrary::InstanceScene(Engine& engine, const std::string& path,
                                                      const std::vector<std::string>& roots,
                                                      std::vector<SceneProblem>& problems) {
    std::vector<std::string> stack;
    const Entry& entry = Get(path, stack);
    problems.insert(problems.end(), entry.problems.begin(), entry.problems.end());
    std::vector<SceneObject*> out;
    if (!entry.root) return out;
    const SceneNode& scene = *entry.root;
    if (!scene.components.empty())
        problems.push_back({scene.file, scene.line,
                            "a scene file's root is the scene: its components are left out"});
    for (const std::string& name : roots)
        if (std::none_of(scene.children.begin(), scene.children.end(),
                         [&name](const SceneNode& c) { return c.name == name; }))
            problems.push_back({scene.file, scene.line, "no object \"" + name + "\" in the scene"});
    std::vector<const SceneNode*> nodes;
    std::vector<Built> built;
    for (const SceneNode& child : scene.children) {
        if (!roots.empty() && std::find(roots.begin(), roots.end(), child.name) == roots.end())
            continue;
        SceneObject* obj = engine.CreateObject(child.name, nullptr);
        // Nothing wakes before every object asked for has its fields and references.
        obj->SetActive(false);
        Build(child, *obj, built, *this);
        nodes.push_back(&child);
        out.push_back(obj);
    }
    // A path's first name is a root: one built here first, else one the scene has already.
    const Resolver resolve{[&engine, &out](std::string_view p) -> SceneObject* {
                               if (p.empty()) return nullptr;
                               if (p[0] == '/') return engine.Find(p.substr(1));
                               // For "Canvas/menu/ok", `first` is "Canvas" and `rest` is
                               // "menu/ok"; for "Canvas" alone `rest` is empty and `under` gives
                               // the root itself.
                               const size_t slash = p.find('/');
                               const std::string_view first = p.substr(0, slash);
                               const std::string_view rest = slash == std::string_view::npos
                                                                 ? std::string_view{}
                                                                 : p.substr(slash + 1);
                               auto under = [rest](SceneObject* r) -> SceneObject* {
                                   if (rest.empty()) return r;
                                   Transform* t = r->transform().Find(rest);
                                   return t ? &t->gameObject() : nullptr;
                               };
                               for (SceneObject* r : out)
                                   if (r->name == first)
                                       if (SceneObject* o = under(r)) return o;
                               // A reference to a root that was not asked for can still be met by
                               // one already in the scene. A root of the right name that lacks the
                               // rest of the path is passed over.
                               for (SceneObject* r : engine.RootObjects())
                                   if (r->name == first && !r->isDestroyPending())
                                       if (SceneObject* o = under(r)) return o;
                               // Wire reports this even for a relative path, as the false below
                               // asks: the check at reading covered the whole file, while here
                               // some of its roots may have been left out.
                               return nullptr;
                           },
                           false};
    for (const Built& b : built) Wire(resolve, registry_, b, problems);
    // A loop of its own, because showing one root while others are not yet wired could run code
    // that meets unfinished objects.
    for (size_t i = 0; i < out.size(); ++i) out[i]->SetActive(nodes[i]->active);
    return out;
}

std::vector<SceneObject*> SceneLibrary::InstanceScene(Engine& engine, const std::string& path,
                                                      const std::vector<std::string>& roots) {
    std::vector<SceneProblem> problems;
    std::vector<SceneObject*> out = InstanceScene(engine, path, roots, problems);
    LogProblems(problems);
    return out;
}

// Builds the file onto an object that exists already and keeps its name. Components and children
// are made in addition to what it has, and the tree is not listed for ReloadInPlace.
bool SceneLibrary::Fill(const std::string& path, SceneObject& root,
                        std::vector<SceneProblem>& problems) {
    std::vector<std::string> stack;
    const Entry& entry = Get(path, stack);
    problems.insert(problems.end(), entry.problems.begin(), entry.problems.end());
    if (!entry.root) return false;
    BuildInto(*entry.root, root, problems);
    return true;
}

bool SceneLibrary::Fill(const std::string& path, SceneObject& root) {
    std::vector<SceneProblem> problems;
    const bool filled = Fill(path, root, problems);
    LogProblems(problems);
    return filled;
}

Template SceneLibrary::TemplateOf(const std::string& path) {
    std::vector<std::string> stack;
    const Entry& entry = Get(path, stack);
    // Still carries the path, so a dump can name the file, but has no function to build with.
    if (!entry.root) return Template{{}, {}, path};
    // Shared ownership lets the template outlast a Forget. The library is captured as a bare
    // pointer, though, so it has to outlive the template.
    std::shared_ptr<const SceneNode> node = entry.root;
    return Template{node->name,
                    [this, node](SceneObject& root) {
                        std::vector<SceneProblem> problems;
                        BuildInto(*node, root, problems);
                        LogProblems(problems);
                    },
                    path};
}

// The root is the caller's and may be showing, so the work is bracketed by BeginConstruction and
// EndConstruction instead of hiding the root as Instance does.
void SceneLibrary::BuildInto(const SceneNode& node, SceneObject& root,
                             std::vector<SceneProblem>& problems) {
    Engine& engine = root.engine();
    // Nothing wakes before the whole tree has its fields and references.
    engine.BeginConstruction();
    std::vector<Built> built;
    Build(node, root, built, *this);
    const Resolver resolve{[&root](std::string_view p) { return ObjectAt(root, p); }};
    for (const Built& b : built) Wire(resolve, registry_, b, problems);
    // Comes before EndConstruction, so an inactive tree is hidden before it can wake. An active
    // node does not show a root that the caller has hidden.
    if (!node.active) root.SetActive(false);
    engine.EndConstruction();
}

namespace {
// The path of `obj` from `root`, "" when it lies outside.
bool PathUnder(const SceneObject& root, const SceneObject* obj, std::string& path) {
    // `path` is also the working space on the way up, so it has meaning only when the result is
    // true. A null `obj` gives false.
    path.clear();
    for (const SceneObject* o = obj; o;) {
        if (o == &root) {
            if (path.empty()) path = ".";
            return true;
        }
        path = path.empty() ? o->name : o->name + "/" + path;
        const Transform* up = o->transform().parent();
        o = up ? &up->gameObject() : nullptr;
    }
    return false;
}

void EveryObject(SceneObject& obj, std::vector<SceneObject*>& out) {
    out.push_back(&obj);
    for (Transform* child : obj.transform().children()) EveryObject(child->gameObject(), out);
}
}  // namespace

// Puts a freshly read tree in the place of each outermost listed one and returns how many were
// replaced. The order matters: the new tree is built while the old one still stands, references
// are moved over, siblings are put in order, and only then is the old tree destroyed.
int SceneLibrary::ReloadInPlace(Engine& engine) {
    Forget();
    std::vector<Instanced> old;
    for (const auto& i : instances_)
        if (i.root && !i.root->isDestroyPending()) old.push_back(i);
    // Instance lists each new tree itself, so the list starts empty to keep a tree from being
    // there twice.
    instances_.clear();
    // A tree inside another one being rebuilt goes with it.
    std::vector<Instanced> outer;
    for (const Instanced& i : old) {
        bool inside = false;
        for (const Transform* up = i.root->transform().parent(); up && !inside; up = up->parent())
            for (const Instanced& o : old)
                if (o.root.get() == &up->gameObject()) inside = true;
        if (!inside) outer.push_back(i);
    }
    old = std::move(outer);
    int rebuilt = 0;
    for (const auto& [ref, path, finish] : old) {
        SceneObject* before = ref.get();
        if (!before) continue;
        Transform* parent = before->transform().parent();
        const size_t place = before->transform().GetSiblingIndex();
        const bool shown = before->activeSelf();
        SceneObject* after = Instance(path, parent, finish);
        if (!after) {
            // The file is gone or unreadable now: the old tree stays, for the next reload.
            instances_.push_back({ref, path, finish});
            continue;
        }
        // Every reference the registry knows, anywhere in the scene, that pointed into the old
        // tree now points at the same place in the new one.
        std::vector<SceneObject*> all;
        // Includes the new tree, whose own "/..." references may have found the old one while both
        // stood in the scene.
        for (SceneObject* root : engine.RootObjects()) EveryObject(*root, all);
        std::string at;
        for (SceneObject* obj : all) {
            for (const auto& c : obj->components()) {
                const Component& held = *c;
                const ComponentType* type = registry_.Find(std::type_index(typeid(held)));
                if (!type) continue;
                for (const FieldDecl& f : type->fields) {
                    if (f.kind != FieldKind::Ref || !PathUnder(*before, f.getRef(*c), at)) continue;
                    // When the new tree has no object at that path, the target is null and the
                    // reference is cleared, so it does not go on pointing into the tree about to
                    // be destroyed.
                    SceneObject* target = ObjectAt(*after, at);
                    Component* comp = target && f.findTarget ? f.findTarget(*target) : nullptr;
                    f.setRef(*c, target, comp);
                }
            }
        }
        // Where the old one stood among its siblings: those after it go behind the new one.
        if (parent) {
            // Take the siblings [A, old, C] with the new tree added at the end. Moving C to the
            // end gives [A, old, new, C], and with the old one gone the new one stands between A
            // and C. The ones to move are collected first, as SetAsLastSibling changes the list
            // being read.
            std::vector<Transform*> later;
            const auto& siblings = parent->children();
            for (size_t i = place + 1; i < siblings.size(); ++i)
                if (siblings[i] != &after->transform()) later.push_back(siblings[i]);
            for (Transform* t : later) t->SetAsLastSibling();
        }
        engine.Destroy(before);
        // The old tree's state wins over the file's "active", so a menu that was open stays open.
        after->SetActive(shown);
        ++rebuilt;
    }
    return rebuilt;
}

SceneObject* SceneLibrary::Instance(const std::string& path, Transform* parent, Finish finish) {
    std::vector<SceneProblem> problems;
    SceneObject* root = Instance(path, parent, problems, std::move(finish));
    LogProblems(problems);
    return root;
}

// Logs one error for the whole batch and the rest as warnings: with three problems the error ends
// in "(and 2 more, below)".
void SceneLibrary::LogProblems(const std::vector<SceneProblem>& problems) {
    if (problems.empty()) return;
    std::string first = problems[0].ToString();
    if (problems.size() > 1)
        first += " (and " + std::to_string(problems.size() - 1) + " more, below)";
    Log::Error(first);
    for (size_t i = 1; i < problems.size(); ++i) Log::Warning(problems[i].ToString());
}
