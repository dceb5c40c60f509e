#pragma once
#include <string>

#include "content/SceneFiles.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/SceneDump.h"
#include "tests/support/ReadAll.h"

// The trees the screens' and scenes' builders made before the files replaced them
// (tests/content/scene/NAME), and a built tree written the same way, to compare with them.
namespace SavedTrees {
inline std::string Golden(const std::string& name) {
    return ReadAll(std::string(STRUT_TEST_SOURCE_DIR) + "/scene/" + name);
}
inline std::string Tree(const SceneObject& root) {
    return SceneDump::Pretty(SceneDump::Write(root, SceneFiles::Registry(), {true}));
}
}  // namespace SavedTrees
