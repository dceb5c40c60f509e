/*
 * Pins down where Instance() gets its object: a scene's own component if there is one, otherwise a
 * newly made named object, and null once the application has quit. The tests run against the
 * fixture's engine and use the object's name to tell a found instance from a made one.
 */
#include <gtest/gtest.h>

#include "game/flow/AudioManager.h"
#include "platform/core/Application.h"
#include "tests/game/flow/FlowFixture.h"

namespace flowtest {
namespace {

using SingletonTest = FlowTest;

TEST_F(SingletonTest, CreatesANamedObjectWhenNoSceneHoldsOne) {
    CameraManager* cam = CameraManager::Instance();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->gameObject().name, "CameraManager (Singleton)");
    EXPECT_EQ(CameraManager::Instance(), cam);
    // The matching pointers above would not reveal a spare object left behind by the second call;
    // the count does.
    EXPECT_EQ(engine.FindObjectsOfType<CameraManager>().size(), 1u);
}

TEST_F(SingletonTest, FindsTheSceneInstanceAndTheNextSceneAfterAChange) {
    engine.RegisterScene(1, "A",
                         [](Engine& e) { e.CreateObject("Audio")->AddComponent<AudioManager>(); });
    engine.LoadSceneImmediately(1);
    AudioManager* first = AudioManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name, "Audio");
    // Loading the scene again replaces the first Audio object, so Instance() must not hand out
    // what it found before.
    engine.LoadSceneImmediately(1);
    AudioManager* second = AudioManager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->gameObject().name, "Audio") << "the new scene's own, not a made one";
    EXPECT_EQ(engine.FindObjectsOfType<AudioManager>().size(), 1u);
}

TEST_F(SingletonTest, ReturnsNothingWhileQuitting) {
    // Has to succeed before the quit, or the null below would prove nothing.
    ASSERT_NE(LevelManager::Instance(), nullptr);
    Application::Quit();
    EXPECT_EQ(LevelManager::Instance(), nullptr);
    EXPECT_TRUE(
        Log::Contains(LogLevel::Warning,
                      "[Singleton] Instance 'LevelManager' already destroyed. Returning null."));
}

}  // namespace
}  // namespace flowtest
