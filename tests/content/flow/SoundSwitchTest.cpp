// The sound switch as a player meets it: off by default, so every sound is logged at volume 0;
// flipped on the home screen it raises the scene to full volume, is stored, and still stands
// after a relaunch; the developer menu's switch is the same setting; --sound turns it on for the
// one run only. And the scene music each screen and event carries starts and stops with it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "content/GameScenes.h"
#include "game/cheats/CheatMenu.h"
#include "game/flow/SoundSwitch.h"
#include "game/runway/LevelManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioPlayLog.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"
#include "tests/content/LevelSceneFixture.h"
#include "tests/game/shop/HomeFixture.h"

namespace hometest {
namespace {

class SoundSwitchTest : public HomeTest {
  protected:
    const AudioPlayLog::Entry* LastOf(const std::string& clip) const {
        const AudioPlayLog::Entry* found = nullptr;
        for (const auto& e : AudioPlayLog::Entries())
            if (e.clip == clip) found = &e;
        return found;
    }
    // The game closed and opened again on the same data folder.
    void Relaunch() {
        engine.reset();
        ResetProcess();
        engine = std::make_unique<Engine>();
        engine->RegisterScene(1, "Home", BuildHomeScene);
        engine->RegisterScene(2, "Level", [](Engine& e) { e.CreateObject("level"); });
        Launch(false);
    }
    std::string Caption() const { return home->soundText ? home->soundText->text : "(none)"; }
};

TEST_F(SoundSwitchTest, OffByDefaultTheHomeMusicPlaysAtVolumeZero) {
    Launch();
    ASSERT_TRUE(home->soundButton);
    EXPECT_EQ(home->soundButton->gameObject().name, "soundButton");
    EXPECT_EQ(home->soundText->gameObject().name, "soundText");
    EXPECT_EQ(Caption(), "SOUND OFF");
    EXPECT_FALSE(SoundSwitch::IsOn());
    const AudioPlayLog::Entry* music = LastOf("musicHome");
    ASSERT_NE(music, nullptr) << "the home screen has its music";
    EXPECT_TRUE(music->loop);
    EXPECT_EQ(music->volume, 0) << "nothing is heard while the switch is off";
    EXPECT_EQ(AudioListener::volume(), 0);
}

TEST_F(SoundSwitchTest, FlippedOnItIsStoredAndStandsAfterARelaunch) {
    Launch();
    home->soundButton->Press();
    const AudioPlayLog::Entry* tap = LastOf("tap");
    ASSERT_NE(tap, nullptr) << "a button press taps";
    EXPECT_TRUE(tap->oneShot) << "over whatever plays, cutting nothing";
    EXPECT_EQ(tap->volume, 0) << "the tap that turns the sound on is still the silent scene's";
    EXPECT_EQ(Settings::GetInt("SoundOn"), 1);
    EXPECT_EQ(Caption(), "SOUND ON");
    EXPECT_EQ(AudioListener::volume(), 1);
    home->soundButton->Press();  // off: its tap is heard, then the scene falls silent
    EXPECT_EQ(LastOf("tap")->volume, 1) << "with the switch on, a tap is heard";
    EXPECT_EQ(AudioListener::volume(), 0);
    home->soundButton->Press();  // and on again

    // A relaunch: the process starts again from the stored settings.
    Relaunch();
    EXPECT_TRUE(SoundSwitch::IsOn());
    EXPECT_EQ(Caption(), "SOUND ON");
    const AudioPlayLog::Entry* music = LastOf("musicHome");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->volume, 1) << "the scene starts silent and the switch raises it at once";

    // And off again: the scene falls silent and stays so after the next launch.
    home->soundButton->Press();
    EXPECT_EQ(Settings::GetInt("SoundOn"), 0);
    EXPECT_EQ(AudioListener::volume(), 0);
    Relaunch();
    EXPECT_FALSE(SoundSwitch::IsOn());
    EXPECT_EQ(LastOf("musicHome")->volume, 0);
}

TEST_F(SoundSwitchTest, TheTestersFlagTurnsItOnForOneRunWithoutStoringIt) {
    SoundSwitch::TurnOnForThisRun();
    Launch();
    EXPECT_EQ(Caption(), "SOUND ON");
    EXPECT_EQ(LastOf("musicHome")->volume, 1);
    EXPECT_FALSE(Settings::HasKey("SoundOn"));
    Relaunch();
    EXPECT_FALSE(SoundSwitch::IsOn());
}

}  // namespace
}  // namespace hometest

namespace {

class SceneSoundTest : public LevelSceneFixture {
  protected:
    SceneSoundTest() : LevelSceneFixture("strut-scene-sound-test") {}
    static int Count(const char* clip) { return AudioPlayLog::Count(clip); }
    static const AudioPlayLog::Entry* Last(const char* clip) {
        const AudioPlayLog::Entry* found = nullptr;
        for (const auto& e : AudioPlayLog::Entries())
            if (e.clip == clip) found = &e;
        return found;
    }
};

TEST_F(SceneSoundTest, EachEventsMusicPlaysWhileItsPanelShowsAndTheStingsWaitForTheirScreens) {
    for (const char* clip :
         {"musicDance", "musicSong", "musicPhotoshoot", "musicTwerk", "stingWin", "stingLose"})
        EXPECT_EQ(Count(clip), 0) << clip << " is not heard as the level starts";
    auto* level = engine.Find("LevelManager")->GetComponent<LevelManager>();
    const std::pair<SceneObject*, const char*> events[] = {
        {level->eventDance.get(), "musicDance"},
        {level->eventSing.get(), "musicSong"},
        {level->eventPose.get(), "musicPhotoshoot"},
        {level->eventTwerk.get(), "musicTwerk"},
    };
    for (const auto& [panel, clip] : events) {
        SCOPED_TRACE(clip);
        ASSERT_NE(panel, nullptr);
        Transform* player = panel->transform().Find("music");
        ASSERT_NE(player, nullptr);
        auto* source = player->gameObject().GetComponent<AudioSource>();
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->clip->name, clip);
        EXPECT_TRUE(source->loop);
    }
    // The dance and the song run here as they would at the stage (the pose and the twerk need
    // the player standing at the spot, and step aside without him).
    for (const auto& [panel, clip] : {events[0], events[1]}) {
        SCOPED_TRACE(clip);
        panel->SetActive(true);
        engine.Step(1.f / 60);
        const AudioPlayLog::Entry* music = Last(clip);
        ASSERT_NE(music, nullptr);
        EXPECT_TRUE(std::isinf(music->endRealTime)) << "it loops while the event runs";
        panel->SetActive(false);
        EXPECT_FALSE(std::isinf(Last(clip)->endRealTime)) << "hidden, the event's music stops";
    }
}

TEST_F(SceneSoundTest, TheDeveloperMenusSwitchIsThePlayersSetting) {
    auto* menu = engine.FindObjectOfType<CheatMenu>();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->soundButtonImage) << "the developer menu has the sound switch";
    EXPECT_EQ(menu->soundButtonImage->gameObject().name, "soundButtonImage");
    menu->ToggleSound();
    EXPECT_EQ(Settings::GetInt("SoundOn"), 1);
    EXPECT_EQ(AudioListener::volume(), 1);
    menu->ToggleSound();
    EXPECT_EQ(Settings::GetInt("SoundOn"), 0);
    EXPECT_EQ(AudioListener::volume(), 0);
}

}  // namespace
