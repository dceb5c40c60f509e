// The level scene's own objects are a file (content/scenes/Level.scene.json, the wipe
// content/scenes/templates/ScreenTransition.json): built, they must make the very trees their C++
// builders made before the builders went (Level.tree.json, ScreenTransition.tree.json, written
// from the builders' trees through the same dump), in the same order at the scene's root. What
// stays code is checked beside: the rig's controller and poses, the ambient light, the wipe as
// the game manager's template.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "content/SceneFiles.h"
#include "content/flow/SceneRoots.h"
#include "content/flow/ScreenTransition.h"
#include "game/flow/CameraManager.h"
#include "game/flow/CameraRigPoses.h"
#include "game/flow/GameManager.h"
#include "game/flow/ScreenTransition.h"
#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/SceneDump.h"
#include "tests/content/scene/SavedTrees.h"
#include "tests/support/FreshEngineTest.h"

namespace {
using SavedTrees::Golden;
using SavedTrees::Tree;

class LevelSceneFileTest : public FreshEngineTest {
  protected:
};

TEST_F(LevelSceneFileTest, FileBuildsTheRootsTheBuildersMade) {
    SceneRoots::CameraRig(*engine);
    SceneRoots::Level(*engine);
    SceneRoots::SoundAndQuality(*engine);
    GameManager* game = SceneRoots::Game(*engine);
    ASSERT_NE(game, nullptr);

    Json roots = Json::MakeArray();
    for (SceneObject* root : engine->RootObjects())
        roots.array().push_back(SceneDump::Write(*root, SceneFiles::Registry(), {true}));
    const std::string got = SceneDump::Pretty(roots);
    const std::string want = Golden("Level.tree.json");
    ASSERT_FALSE(want.empty());
    EXPECT_EQ(got, want);

    // The rig's controller and poses are code, set on the file's animator.
    auto* camera = engine->Find("CameraManager")->GetComponent<CameraManager>();
    ASSERT_NE(camera->anim.get(), nullptr);
    ASSERT_NE(camera->anim->runtimeAnimatorController(), nullptr);
    EXPECT_EQ(camera->anim->gameObject().tag, "MainCamera");
    auto* poses = camera->anim->gameObject().GetComponent<CameraRigPoses>();
    ASSERT_NE(poses, nullptr);
    EXPECT_EQ(poses->poses.size(), 9u);
    EXPECT_EQ(game->screenTransition.name, "screenTransition");
}

TEST_F(LevelSceneFileTest, TheWipeIsTheTreeItsBuilderMade) {
    SceneObject* wipe = engine->Instantiate(ScreenTransitionTemplate());
    ASSERT_NE(wipe, nullptr);
    const std::string got =
        SceneDump::Pretty(SceneDump::Write(*wipe, SceneFiles::Registry(), {true}));
    const std::string want = Golden("ScreenTransition.tree.json");
    ASSERT_FALSE(want.empty());
    EXPECT_EQ(got, want);
    auto* transition = wipe->GetComponent<ScreenTransition>();
    ASSERT_NE(transition, nullptr);
    EXPECT_NE(transition->mainImage.get(), nullptr);
}
// The stings and the events' music: each holder's player from its file is the one the code made
// (Music.tree.json, written from SceneRoots::Music's players).
TEST_F(LevelSceneFileTest, EachMusicFileMakesThePlayerTheCodeMade) {
    Json players = Json::MakeArray();
    for (const char* clip :
         {"stingWin", "stingLose", "musicDance", "musicSong", "musicPhotoshoot", "musicTwerk"}) {
        SceneObject* holder = engine->CreateObject(clip);
        SceneRoots::MusicFromFile(*holder, clip);
        players.array().push_back(SceneDump::Write(*holder, SceneFiles::Registry(), {true}));
    }
    const std::string got = SceneDump::Pretty(players);
    const std::string want = Golden("Music.tree.json");
    ASSERT_FALSE(want.empty());
    EXPECT_EQ(got, want);
}
}  // namespace
