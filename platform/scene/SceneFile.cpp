#include "platform/scene/SceneFile.h"

#include <algorithm>
#include <fstream>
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

std::string Join(const std::string& base, const std::string& name) {
    return base.empty() ? name : base + "/" + name;
}

// A reference written relative to a template's root, seen from the file the template is
// instanced in at `at`.
std::string Rebase(const std::string& path, const std::string& at) {
    if (at.empty() || path.empty() || path[0] == '/') return path;
    if (path == ".") return at;
    return at + "/" + path;
}

void RebaseRefs(SceneNode& node, const std::string& at) {
    for (SceneComponent& c : node.components)
        for (SceneValue& v : c.values) {
            if (v.field->kind == FieldKind::Ref) {
                auto& path = std::get<std::string>(v.value);
                path = Rebase(path, at);
            } else if (v.field->kind == FieldKind::Event) {
                for (std::string& action : std::get<std::vector<std::string>>(v.value)) {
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
        for (const SceneNode& c : at->children)
            if (c.name == name) {
                next = &c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
}

SceneNode* NodeAt(SceneNode& root, std::string_view path) {
    return const_cast<SceneNode*>(NodeAt(static_cast<const SceneNode&>(root), path));
}

SceneObject* ObjectAt(SceneObject& root, std::string_view path) {
    if (path.empty()) return nullptr;
    if (path[0] == '/') return root.engine().Find(path.substr(1));
    if (path == ".") return &root;
    Transform* t = root.transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}
}  // namespace

// Turns one file's JSON into a SceneNode tree, noting each problem with its line.
class SceneParser {
  public:
    SceneParser(SceneLibrary& library, const SceneDocument& doc, std::string file,
                std::vector<SceneProblem>& problems, std::vector<std::string>& stack)
        : lib_(library), doc_(doc), file_(std::move(file)), problems_(problems), stack_(stack) {}

    std::unique_ptr<SceneNode> Root() {
        const Json& root = doc_.root();
        if (!root.isObject()) {
            Problem(root, "a scene file holds one object, {\"name\": ...}");
            return nullptr;
        }
        auto node = std::make_unique<SceneNode>();
        if (!Node(root, *node, "", true)) return nullptr;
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
            if (node.name.empty()) return false;
        }
        node.file = file_;
        node.line = doc_.LineOf(json);
        const std::string here = isRoot ? std::string{} : Join(parent, node.name);
        // What the template wrote is relative to its own root, which now stands here.
        RebaseRefs(node, here);
        Patch(json, node, here, true);
        return true;
    }

    bool Template(const Json& t, SceneNode& node) {
        const std::string& path = t.asString();
        if (std::find(stack_.begin(), stack_.end(), path) != stack_.end()) {
            std::string cycle;
            for (const auto& s : stack_) cycle += s + " -> ";
            Problem(t, "template cycle: " + cycle + path);
            return false;
        }
        if (stack_.size() >= kMaxTemplateDepth) {
            Problem(t, "templates nested deeper than " + std::to_string(kMaxTemplateDepth));
            return false;
        }
        const SceneLibrary::Entry& entry = lib_.Get(path, stack_);
        if (!entry.root) {
            std::string why = entry.problems.empty() ? "" : ": " + entry.problems[0].ToString();
            Problem(t, "template " + path + " could not be loaded" + why);
            return false;
        }
        // The template's own faults are this file's too (once each, however often it is used).
        for (const SceneProblem& p : entry.problems)
            if (std::none_of(problems_.begin(), problems_.end(), [&p](const SceneProblem& q) {
                    return q.file == p.file && q.line == p.line && q.what == p.what;
                }))
                problems_.push_back(p);
        node = *entry.root;
        return true;
    }

    // The keys of an object (or of an override) applied over what `node` holds.
    void Patch(const Json& json, SceneNode& node, const std::string& path, bool whole) {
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
            for (SceneComponent& have : node.components)
                if (have.type == t) into = &have;
            if (!into) {
                node.components.push_back({t, {}, doc_.LineOf(c)});
                into = &node.components.back();
            }
            for (const auto& [key, value] : c.asObject()) {
                if (key == "component") continue;
                const FieldDecl* f = t->Field(key);
                if (!f) {
                    Problem(value, "unknown field \"" + key + "\" on " + t->name);
                    continue;
                }
                SceneValue v{f, {}, file_, doc_.LineOf(value)};
                std::string error;
                if (!ComponentRegistry::Read(*f, value, v.value, error)) {
                    Problem(value, t->name + "." + error);
                    continue;
                }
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
                                 return a.field - t->fields.data() < b.field - t->fields.data();
                             });
        }
    }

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
            SceneNode* target = NodeAt(node, at);
            if (!target) {
                Problem(patch, "override of a missing object \"" + at + "\" in " + node.name);
                continue;
            }
            if (!patch.isObject()) {
                Problem(patch, "an override must be an object");
                continue;
            }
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

    void ProblemAt(const SceneValue& v, std::string what) {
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

SceneLibrary::SceneLibrary(const ComponentRegistry& registry, std::string folder, BuiltIn builtIn,
                           std::string shownAs)
    : registry_(registry),
      folder_(std::move(folder)),
      builtIn_(std::move(builtIn)),
      shownAs_(std::move(shownAs)) {}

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
    stack.push_back(path);
    SceneParser parser(*this, doc, shownAs_ + path, problems, stack);
    auto root = parser.Root();
    stack.pop_back();
    return root;
}

std::unique_ptr<SceneNode> SceneLibrary::Parse(const std::string& path, std::string_view text,
                                               std::vector<SceneProblem>& problems) {
    std::vector<std::string> stack;
    return ParseText(path, text, problems, stack);
}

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
    return files_.emplace(path, std::move(entry)).first->second;
}

const SceneNode* SceneLibrary::Load(const std::string& path) {
    std::vector<std::string> stack;
    return Get(path, stack).root.get();
}

const std::vector<SceneProblem>& SceneLibrary::ProblemsOf(const std::string& path) {
    std::vector<std::string> stack;
    return Get(path, stack).problems;
}

void SceneLibrary::Forget() {
    files_.clear();
}

std::vector<std::string> SceneLibrary::Files() const {
    std::vector<std::string> out;
    for (const auto& [path, entry] : files_) out.push_back(path);
    return out;
}

namespace {
// What Build made for one node, wired once the whole tree stands: the node's components are
// the tree's `components[first]` on, one for each of the node's, in its order. One list for the
// whole tree, sized once: a shop instances a template per entry, each load.
struct Built {
    const SceneNode* node;
    SceneObject* object;
    size_t first;
};
struct BuiltTree {
    std::vector<Built> nodes;
    std::vector<Component*> components;
};

void Count(const SceneNode& node, size_t& nodes, size_t& components) {
    ++nodes;
    components += node.components.size();
    for (const SceneNode& child : node.children) Count(child, nodes, components);
}

void Build(const SceneNode& node, SceneObject& obj, BuiltTree& tree) {
    tree.nodes.push_back({&node, &obj, tree.components.size()});
    obj.tag = node.tag;
    obj.layer = node.layer;
    if (node.position) obj.transform().SetLocalPosition(*node.position);
    if (node.rotation) obj.transform().SetLocalRotation(*node.rotation);
    if (node.scale) obj.transform().SetLocalScale(*node.scale);
    for (const SceneComponent& c : node.components) {
        Component* comp = c.type->add(obj);
        tree.components.push_back(comp);
        for (const SceneValue& v : c.values)
            if (v.field->set) v.field->set(*comp, v.value);
    }
    for (const SceneNode& child : node.children) {
        SceneObject* o = obj.engine().CreateObject(child.name, &obj.transform());
        if (!child.active) o->SetActive(false);
        Build(child, *o, tree);
    }
}

BuiltTree BuildTree(const SceneNode& node, SceneObject& root) {
    BuiltTree tree;
    size_t nodes = 0, components = 0;
    Count(node, nodes, components);
    tree.nodes.reserve(nodes);
    tree.components.reserve(components);
    Build(node, root, tree);
    return tree;
}

void Wire(SceneObject& root, const ComponentRegistry& registry, const BuiltTree& tree,
          const Built& b, std::vector<SceneProblem>& problems) {
    for (size_t i = 0; i < b.node->components.size(); ++i) {
        const SceneComponent& c = b.node->components[i];
        Component* comp = tree.components[b.first + i];
        for (const SceneValue& v : c.values) {
            auto problem = [&](std::string what) {
                problems.push_back({v.file, v.line, std::move(what)});
            };
            if (v.field->kind == FieldKind::Ref) {
                const auto& path = std::get<std::string>(v.value);
                SceneObject* target = ObjectAt(root, path);
                // A path inside the file was checked when it was read.
                if (!target && path[0] != '/') continue;
                if (!target) {
                    problem("reference " + v.field->name + " to a missing object \"" + path + "\"");
                    continue;
                }
                Component* targetComp = nullptr;
                if (v.field->findTarget) {
                    targetComp = v.field->findTarget(*target);
                    if (!targetComp) {
                        if (path[0] != '/' && registry.Find(v.field->target)) continue;
                        problem("reference " + v.field->name + ": \"" + path + "\" has no " +
                                registry.NameOf(v.field->target));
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
                    auto method = type ? type->methods.find(call.substr(dot + 1))
                                       : decltype(type->methods)::const_iterator{};
                    SceneObject* target = ObjectAt(root, action.substr(0, colon));
                    Component* callee = target && type ? type->find(*target) : nullptr;
                    if (!type || method == type->methods.end() || !callee) {
                        // Paths and methods inside the file were checked when it was read.
                        if (action[0] != '/') continue;
                        problem("action \"" + action + "\" finds nothing to call");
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

SceneObject* SceneLibrary::Instance(const std::string& path, Transform* parent,
                                    std::vector<SceneProblem>& problems, Completion complete) {
    std::vector<std::string> stack;
    const Entry& entry = Get(path, stack);
    problems.insert(problems.end(), entry.problems.begin(), entry.problems.end());
    if (!entry.root) return nullptr;
    const SceneNode& node = *entry.root;
    Engine& engine = parent ? parent->gameObject().engine() : Engine::Current();
    SceneObject* root = engine.CreateObject(node.name, parent);
    // Nothing wakes before the whole tree has its fields and references.
    root->SetActive(false);
    const BuiltTree built = BuildTree(node, *root);
    for (const Built& b : built.nodes) Wire(*root, registry_, built, b, problems);
    // What a completion instances, the completion makes again on a reload: only the tree it
    // finishes is listed.
    if (completing_ == 0) {
        std::erase_if(instances_, [](const Instanced& i) { return !i.root; });
        instances_.push_back({root, path, complete});
    }
    if (complete) {
        ++completing_;
        try {
            complete(*root);
        } catch (...) {
            --completing_;
            throw;
        }
        --completing_;
    }
    root->SetActive(node.active);
    return root;
}

bool SceneLibrary::BuildOnto(const std::string& path, SceneObject& root,
                             std::vector<SceneProblem>& problems) {
    std::vector<std::string> stack;
    const Entry& entry = Get(path, stack);
    problems.insert(problems.end(), entry.problems.begin(), entry.problems.end());
    if (!entry.root) return false;
    // As Instance: nothing wakes before the whole tree has its fields and references.
    const bool shown = root.activeSelf();
    root.SetActive(false);
    const BuiltTree built = BuildTree(*entry.root, root);
    for (const Built& b : built.nodes) Wire(root, registry_, built, b, problems);
    root.SetActive(shown && entry.root->active);
    return true;
}

bool SceneLibrary::BuildOnto(const std::string& path, SceneObject& root) {
    std::vector<SceneProblem> problems;
    const bool built = BuildOnto(path, root, problems);
    LogProblems(problems);
    return built;
}

namespace {
// The path of `obj` from `root`, "" when it lies outside.
bool PathUnder(const SceneObject& root, const SceneObject* obj, std::string& path) {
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

int SceneLibrary::ReloadInPlace(Engine& engine) {
    Forget();
    std::vector<Instanced> old;
    for (const Instanced& i : instances_)
        if (i.root && !i.root->isDestroyPending()) old.push_back(i);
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
    for (const Instanced& i : old) {
        const std::string& path = i.path;
        SceneObject* before = i.root.get();
        if (!before) continue;
        Transform* parent = before->transform().parent();
        const size_t place = before->transform().GetSiblingIndex();
        const bool shown = before->activeSelf();
        SceneObject* after = Instance(path, parent, i.complete);
        if (!after) {
            // The file is gone or unreadable now: the old tree stays, for the next reload.
            instances_.push_back(i);
            continue;
        }
        // Every reference the registry knows, anywhere in the scene, that pointed into the old
        // tree now points at the same place in the new one.
        std::vector<SceneObject*> all;
        for (SceneObject* root : engine.RootObjects()) EveryObject(*root, all);
        std::string at;
        for (SceneObject* obj : all) {
            for (const auto& c : obj->components()) {
                const Component& held = *c;
                const ComponentType* type = registry_.Find(std::type_index(typeid(held)));
                if (!type) continue;
                for (const FieldDecl& f : type->fields) {
                    if (f.kind != FieldKind::Ref || !PathUnder(*before, f.getRef(*c), at)) continue;
                    SceneObject* target = ObjectAt(*after, at);
                    Component* comp = target && f.findTarget ? f.findTarget(*target) : nullptr;
                    f.setRef(*c, target, comp);
                }
            }
        }
        // Where the old one stood among its siblings: those after it go behind the new one.
        if (parent) {
            std::vector<Transform*> later;
            const auto& siblings = parent->children();
            for (size_t i = place + 1; i < siblings.size(); ++i)
                if (siblings[i] != &after->transform()) later.push_back(siblings[i]);
            for (Transform* t : later) t->SetAsLastSibling();
        }
        engine.Destroy(before);
        after->SetActive(shown);
        ++rebuilt;
    }
    return rebuilt;
}

SceneObject* SceneLibrary::Instance(const std::string& path, Transform* parent,
                                    Completion complete) {
    std::vector<SceneProblem> problems;
    SceneObject* root = Instance(path, parent, problems, std::move(complete));
    LogProblems(problems);
    return root;
}

void SceneLibrary::LogProblems(const std::vector<SceneProblem>& problems) {
    if (problems.empty()) return;
    std::string first = problems[0].ToString();
    if (problems.size() > 1)
        first += " (and " + std::to_string(problems.size() - 1) + " more, below)";
    Log::Error(first);
    for (size_t i = 1; i < problems.size(); ++i) Log::Warning(problems[i].ToString());
}
