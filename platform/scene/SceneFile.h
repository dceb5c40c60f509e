#pragma once
// Scene files: object trees written as JSON under the game's content folder, read through the
// component registry. A file is parsed once per process (templates expanded, values checked
// against the registry) and instanced as many times as scenes ask for it. Bad content is
// reported as "file:line: what" and left out; the rest of the file still loads.
//
// A file holds one object:
//   {"name": "loseMenu", "active": false, "tag": "Untagged", "layer": 0,
//    "position": [x, y, z], "rotation": [x, y, z] (degrees) or [x, y, z, w], "scale": [x, y, z],
//    "components": [{"component": "Image", "sprite": "pill", "color": [1, 0.36, 0.62, 1]}, ...],
//    "children": [{...}, ...]}
// An object may instead start from a template, another file, and change it:
//   {"template": "ui/templates/PillButton.json", "name": "rvButton",
//    "components": [{"component": "RectTransform", "anchoredPosition": [0, -350]}],
//    "overrides": {"caption": {"components": [{"component": "Text", "text": "Watch ad"}]}},
//    "children": [...]}
// Its components merge into the template's by type (fields given replace the template's),
// "overrides" change the template's objects by path, and children are added after the
// template's. A reference field holds an object's path from the file's root ("." is the root,
// "/a/b" an object of the scene outside the file, shown or hidden); the component the field wants
// is taken from that object. An event field lists actions: "tap" (a registered action) or
// "path:Type.Method". A template field names a file whose tree the component spawns
// ("CoinTemplate": "ui/templates/Coin.json"); each spawn is built from the file as parsed.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/ComponentRegistry.h"

class Engine;
class SceneObject;
class Transform;

struct SceneProblem {
    std::string file;
    size_t line = 0;  // 0: the file as a whole
    std::string what;
    // About a reference to the scene outside the file ("/Canvas/..."), which only the scene the
    // file is built into can answer.
    bool outsideFile = false;
    // "content/ui/LoseScreen.json:12: unknown field "colour" on Image"
    std::string ToString() const;
};

struct SceneValue {
    const FieldDecl* field = nullptr;
    FieldValue value;
    std::string file;
    size_t line = 0;
};

struct SceneComponent {
    const ComponentType* type = nullptr;
    std::vector<SceneValue> values;
    size_t line = 0;
};

struct SceneNode {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    std::optional<Vector3> position, scale;
    std::optional<Quaternion> rotation;
    std::vector<SceneComponent> components;
    std::vector<SceneNode> children;
    std::string file;
    size_t line = 0;
};

// Where scene files come from: a folder on disk, and behind it the copies built into the
// program (so a build carried elsewhere, or the page, still has its screens).
class SceneLibrary {
  public:
    // Copies of the files kept in the program, by path: the text, or null.
    using BuiltIn = std::function<const std::string*(std::string_view path)>;
    // `folder`: the content folder files are read from first ("" for the built-in copies only).
    // Problems name a file as `shownAs` + its path ("content/" + "ui/LoseScreen.json").
    SceneLibrary(const ComponentRegistry& registry, std::string folder, BuiltIn builtIn = {},
                 std::string shownAs = {});

    // The file's tree, parsed at its first use; null when it could not be read at all. Problems
    // found while parsing are kept with the file and reported again by each Instance.
    const SceneNode* Load(const std::string& path);
    const std::vector<SceneProblem>& ProblemsOf(const std::string& path);

    // What the game adds to a tree built from a file before it wakes (what a file cannot say: an
    // animator's controller, a template of code). It is kept with the tree, so the reload key's
    // rebuilt tree gets it too.
    using Finish = std::function<void(SceneObject& root)>;

    // Builds the file's tree under `parent` (or at the scene's root) with every field set, every
    // reference resolved and `finish` run before any of its components wakes; null when the file
    // has no tree. The file's problems and the ones instancing finds go to `problems`.
    SceneObject* Instance(const std::string& path, Transform* parent,
                          std::vector<SceneProblem>& problems, Finish finish = {});
    // The same, logging the problems: the first as an error that says how many follow, the
    // others as warnings.
    SceneObject* Instance(const std::string& path, Transform* parent, Finish finish = {});
    // Runs `more` on a tree Instance built and keeps it after the tree's own finishing step, so
    // the reload key's rebuilt tree gets both (what a scene adds to a screen once it is built:
    // its music). On any other object it only runs `more`.
    void Extend(SceneObject& root, Finish more);
    // Builds the file's tree onto `root`, an object the caller made (a template's clone, whose
    // name stays): the file's root's flags, transform and components go on it and its children
    // under it, all set and wired before any of them wakes. False when the file has no tree.
    // Not kept for the reload key: such objects come and go with the game (a template spawned
    // from a file, FileTemplate, builds each spawn so).
    bool Fill(const std::string& path, SceneObject& root, std::vector<SceneProblem>& problems);
    bool Fill(const std::string& path, SceneObject& root);

    // A spawnable recipe of the file's tree, named as its root, built as Instance builds (a
    // recipe outlives a reload with the tree it was made from, but not this library); one without
    // a build when the file has no tree (the file's problems are the caller's to report).
    Template TemplateOf(const std::string& path);

    // A scene file: its root stands for the scene itself (a name, nothing else of its own), and
    // each of its children named in `roots` (every child when empty) is built at the scene's
    // root in the file's order, all of them with their fields and references before any wakes. A
    // relative reference names an object from the scene's root ("faceCam/faceCamView"), among
    // the objects built here or already in the scene. Returns the objects built, in order; a
    // name the file lacks is a problem. These are not rebuilt by the reload key: a scene is
    // loaded again instead.
    std::vector<SceneObject*> InstanceScene(Engine& engine, const std::string& path,
                                            const std::vector<std::string>& roots,
                                            std::vector<SceneProblem>& problems);
    std::vector<SceneObject*> InstanceScene(Engine& engine, const std::string& path,
                                            const std::vector<std::string>& roots);

    // Forgets every parsed file, so the next use reads them again.
    void Forget();
    // The window's reload key: reads every file again and builds each tree instanced from a file
    // that is still alive anew in its place (same parent, same place among its siblings, shown
    // as it was, its completion run again), moving every registered reference that pointed into
    // the old tree to the object at the same path in the new one; then destroys the old trees. A
    // tree instanced inside another one that is rebuilt goes with the old one (the outer tree's
    // completion makes what it should hold again). Returns how many it rebuilt; problems are
    // logged as Instance logs them.
    int ReloadInPlace(Engine& engine);
    // The files parsed so far, templates included.
    std::vector<std::string> Files() const;

    const ComponentRegistry& registry() const { return registry_; }
    const std::string& folder() const { return folder_; }

    // The text of a file: from the folder, else the built-in copy; false when neither has it.
    bool ReadText(const std::string& path, std::string& text) const;

    // Parses a text as the file `path` would be, without keeping it (the fuzzer, the checker).
    // Templates it names are loaded through this library.
    std::unique_ptr<SceneNode> Parse(const std::string& path, std::string_view text,
                                     std::vector<SceneProblem>& problems);

    static void LogProblems(const std::vector<SceneProblem>& problems);

  private:
    struct Entry {
        // Shared with the recipes made from it, which keep it past a reload.
        std::shared_ptr<const SceneNode> root;
        std::vector<SceneProblem> problems;
    };
    const Entry& Get(const std::string& path, std::vector<std::string>& stack);
    void BuildInto(const SceneNode& node, SceneObject& root, std::vector<SceneProblem>& problems);
    std::unique_ptr<SceneNode> ParseText(const std::string& path, std::string_view text,
                                         std::vector<SceneProblem>& problems,
                                         std::vector<std::string>& stack);
    friend class SceneParser;

    const ComponentRegistry& registry_;
    std::string folder_;
    BuiltIn builtIn_;
    std::string shownAs_;
    std::map<std::string, Entry, std::less<>> files_;
    // The trees Instance built, by file, for the reload key (a destroyed one reads empty).
    struct Instanced {
        Ref<SceneObject> root;
        std::string path;
        Finish finish;
    };
    std::vector<Instanced> instances_;
    int finishing_ = 0;  // finishing steps running (what they instance is not listed)
};
