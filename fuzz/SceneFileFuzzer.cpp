// Feeds arbitrary bytes to the scene reader as a content file: parsed through the game's component
// registry (templates included: the input may name itself, or a fixed template that names it
// back), built on an engine of its own (as a tree, as a scene and onto a given root), and written
// out again through the same table.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/SceneFiles.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneDump.h"
#include "platform/scene/SceneFile.h"

namespace {
// A template with a reference inside it, which in turn names the input: cycles both ways.
const std::string kTemplate = R"({"name": "box", "template": "in.json",
  "components": [{"component": "RectTransform"}, {"component": "Image", "sprite": "pill"},
                 {"component": "LoseController", "overlay": "."}],
  "children": [{"name": "caption", "components": [{"component": "Text", "text": "OK"}]}]})";
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    SceneLibrary library(SceneFiles::Registry(), "", [&text](std::string_view path) {
        if (path == "in.json") return &text;
        if (path == "t.json") return &kTemplate;
        return static_cast<const std::string*>(nullptr);
    });
    {
        Engine engine;
        std::vector<SceneProblem> problems;
        if (SceneObject* root = library.Instance("in.json", nullptr, problems)) {
            (void)SceneDump::Pretty(SceneDump::Write(*root, SceneFiles::Registry(), {false}));
            (void)SceneDump::Write(*root, SceneFiles::Registry(), {true});
        }
        // The same text as a scene, its children at the scene's root, and built onto a root the
        // caller made (an engine template's spawn).
        for (SceneObject* root : library.InstanceScene(engine, "in.json", {}, problems))
            (void)SceneDump::Write(*root, SceneFiles::Registry(), {true});
        SceneObject* spawn = engine.CreateObject("spawn");
        if (library.Fill("in.json", *spawn, problems))
            (void)SceneDump::Write(*spawn, SceneFiles::Registry(), {true});
        for (const SceneProblem& p : problems) (void)p.ToString();
    }
    Log::Clear();
    return 0;
}
