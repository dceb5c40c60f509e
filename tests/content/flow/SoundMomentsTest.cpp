// Each moment of the level asks for its own sound, in the level scene as the game builds it: a
// pick-up per slot, the gem, the spill, the rival's bump and the crowd's gasp, the shutter, the
// win screen's coins, the judges' cheer, the gasp at a lost event. The board's own effect plays
// as before and the moment's sound is laid over it, cutting nothing. With the sound switch off
// every one of them is at volume 0; with it on, at full volume.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "game/events/PhotoShot.h"
#include "game/events/Photographer.h"
#include "game/events/PoseData.h"
#include "game/flow/AudioManager.h"
#include "game/flow/SoundSwitch.h"
#include "game/flow/UIManager.h"
#include "game/results/WinBonusController.h"
#include "game/runway/LevelManager.h"
#include "game/runway/PlayerController.h"
#include "game/runway/Wearable.h"
#include "game/state/GameData.h"
#include "game/state/Item.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioPlayLog.h"
#include "platform/core/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/storage/Settings.h"
#include "tests/content/LevelSceneFixture.h"

namespace {

constexpr float kFrame = 1.f / 60;

class SoundMomentsTest : public LevelSceneFixture {
  public:
    explicit SoundMomentsTest(bool soundOn)
        : LevelSceneFixture("strut-sound-moments"), soundOn_(soundOn) {}

    void Seconds(float s) {
        for (float t = 0; t < s; t += kFrame) engine.Step(kFrame);
    }
    PlayerController& Player() { return *engine.FindObjectOfType<PlayerController>(); }
    // The player walks into a volume with this tag (and whatever the case adds to it).
    void Touch(const char* tag, const std::function<void(SceneObject&)>& dress = {}) {
        SceneObject* volume = engine.CreateObject(std::string(tag) + "Volume");
        volume->tag = tag;
        auto* box = volume->AddComponent<BoxCollider>();
        if (dress) dress(*volume);
        Player().OnTriggerEnter(*box);
    }
    void PickUp(Item slot) {
        Touch("Wearable",
              [slot](SceneObject& o) { o.AddComponent<Wearable>()->currentItem = slot; });
    }
    Photographer* TheStagesPhotographer() {
        for (SceneObject* root : engine.RootObjects())
            if (auto* d = root->GetComponentInChildren<PoseData>(true))
                return d->photographer.get();
        return nullptr;
    }

  protected:
    // The first photoshoot's level, so the stage has its photographer.
    void BeforeLoad() override {
        GameData::level = 1;
        if (soundOn_) Settings::SetInt(SoundSwitch::kSetting, 1);
    }

  private:
    bool soundOn_;
};

struct Moment {
    const char* name;
    std::function<void(SoundMomentsTest&)> drive;
    const char* boardClip;             // the board's own effect (null: none)
    std::vector<const char*> layered;  // what is laid over it
};

const Moment kMoments[] = {
    {"pickupWig", [](SoundMomentsTest& t) { t.PickUp(Item::Wig); }, "good", {"pickupWig"}},
    {"pickupMakeUp", [](SoundMomentsTest& t) { t.PickUp(Item::MakeUp); }, "good", {"pickupMakeUp"}},
    {"pickupTop", [](SoundMomentsTest& t) { t.PickUp(Item::Top); }, "good", {"pickupTop"}},
    {"pickupSkirt", [](SoundMomentsTest& t) { t.PickUp(Item::Skirt); }, "good", {"pickupSkirt"}},
    {"pickupShoes", [](SoundMomentsTest& t) { t.PickUp(Item::Shoes); }, "good", {"pickupShoes"}},
    {"gem", [](SoundMomentsTest& t) { t.Touch("Gem"); }, "good", {"gem"}},
    {"spill", [](SoundMomentsTest& t) { t.Touch("Hazard"); }, "wrong", {"spill"}},
    {"rivalBump",
     [](SoundMomentsTest& t) { t.Touch("RivalHazard"); },
     "hitByRivalHazard",
     {"rivalBump", "gasp"}},
    // He comes in after a photoshoot; his flash fires 0.7 s after he is shown.
    {"shutter",
     [](SoundMomentsTest& t) {
         Photographer* man = t.TheStagesPhotographer();
         ASSERT_NE(man, nullptr);
         man->gameObject().SetActive(true);
         t.Seconds(0.8f);
     },
     nullptr,
     {"shutter"}},
    // The win screen counts the level's reward into the balance.
    {"coins",
     [](SoundMomentsTest& t) {
         WinBonusController* win = UIManager::Instance->winMenu.get();
         ASSERT_NE(win, nullptr);
         win->ResetUI();
         win->Show();
         t.Seconds(1.5f);
     },
     nullptr,
     {"coins"}},
    {"cheer",
     [](SoundMomentsTest&) { LevelManager::Existing()->SetJudgesCheeringAnimation(10); },
     nullptr,
     {"cheer"}},
    // A lost event: "You lose" comes up 3 s after the verdict, and the crowd gasps.
    {"lostEvent",
     [](SoundMomentsTest& t) {
         LevelManager::Existing()->DoIncorrectPerformance();
         t.Seconds(3.2f);
     },
     nullptr,
     {"gasp"}},
};

class SoundMomentTest : public SoundMomentsTest,
                        public ::testing::WithParamInterface<std::tuple<int, bool>> {
  public:
    SoundMomentTest() : SoundMomentsTest(std::get<1>(GetParam())) {}
};

TEST_P(SoundMomentTest, TheMomentAsksForItsClipsAndIsHeardOnlyWithTheSwitchOn) {
    const Moment& m = kMoments[std::get<0>(GetParam())];
    const bool on = std::get<1>(GetParam());
    EXPECT_EQ(AudioListener::volume(), on ? 1.f : 0.f) << "the scene has started";
    AudioPlayLog::Clear();
    m.drive(*this);
    if (HasFatalFailure()) return;

    const float heard = on ? 1.f : 0.f;
    auto find = [](const char* clip) -> const AudioPlayLog::Entry* {
        for (const auto& e : AudioPlayLog::Entries())
            if (e.clip == clip) return &e;
        return nullptr;
    };
    for (const char* clip : m.layered) {
        SCOPED_TRACE(clip);
        const AudioPlayLog::Entry* e = find(clip);
        ASSERT_NE(e, nullptr) << "the moment asks for its clip";
        EXPECT_EQ(e->source, "audioSourceLayered");
        EXPECT_TRUE(e->oneShot);
        EXPECT_EQ(e->volume, heard);
        EXPECT_EQ(AudioPlayLog::Count(clip), 1) << "once";
    }
    if (m.boardClip) {
        const AudioPlayLog::Entry* e = find(m.boardClip);
        ASSERT_NE(e, nullptr) << "the board still plays " << m.boardClip;
        EXPECT_EQ(e->source, "audioSource");
        EXPECT_GT(e->heardFor(), 0) << "the layered sound cuts nothing";
        EXPECT_EQ(e->volume, heard);
    }
    if (!on) {
        for (const auto& e : AudioPlayLog::Entries())
            EXPECT_EQ(e.volume, 0) << e.clip << " is silent while the switch is off";
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, SoundMomentTest,
                         ::testing::Combine(::testing::Range(0,
                                                             static_cast<int>(std::size(kMoments))),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<int, bool>>& info) {
                             return std::string(kMoments[std::get<0>(info.param)].name) +
                                    (std::get<1>(info.param) ? "_SoundOn" : "_SoundOff");
                         });

// Every clip field of the board is authored, named after its field.
class SoundBoardTest : public SoundMomentsTest {
  public:
    SoundBoardTest() : SoundMomentsTest(false) {}
};

TEST_F(SoundBoardTest, EveryMomentsClipIsAuthoredUnderItsFieldsName) {
    AudioManager* audio = AudioManager::Existing();
    ASSERT_NE(audio, nullptr);
    ASSERT_TRUE(audio->audioSourceLayered);
    EXPECT_EQ(audio->audioSourceLayered->gameObject().name, "audioSourceLayered");
    EXPECT_FALSE(audio->audioSourceLayered->isPlaying()) << "it waits for a moment";
    const std::pair<std::shared_ptr<AudioClip> AudioManager::*, const char*> fields[] = {
        {&AudioManager::pickupWig, "pickupWig"},
        {&AudioManager::pickupMakeUp, "pickupMakeUp"},
        {&AudioManager::pickupTop, "pickupTop"},
        {&AudioManager::pickupSkirt, "pickupSkirt"},
        {&AudioManager::pickupShoes, "pickupShoes"},
        {&AudioManager::gem, "gem"},
        {&AudioManager::spill, "spill"},
        {&AudioManager::rivalBump, "rivalBump"},
        {&AudioManager::shutter, "shutter"},
        {&AudioManager::coins, "coins"},
        {&AudioManager::cheer, "cheer"},
        {&AudioManager::gasp, "gasp"},
    };
    for (const auto& [field, name] : fields) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(audio->*field);
        EXPECT_EQ((audio->*field)->name, name);
        EXPECT_GT((audio->*field)->length, 0);
    }
}

}  // namespace

namespace {

// The photographer's first flash cuts to his picture: a camera of its own, from where he stands,
// framing the whole model inside the print's border, held for a moment; the scene's camera is
// not touched and stays the main one (the projections of the game go through it).
class PhotoShotTest : public SoundMomentsTest {
  public:
    PhotoShotTest() : SoundMomentsTest(false) {}
};

TEST_F(PhotoShotTest, TheFirstFlashCutsToHisPictureOfTheWholeModelAndTheSceneCameraStays) {
    Photographer* man = TheStagesPhotographer();
    ASSERT_NE(man, nullptr);
    auto* shot = engine.FindObjectOfType<PhotoShot>();
    ASSERT_NE(shot, nullptr);
    ASSERT_TRUE(shot->shotCamera);
    Camera* main = Camera::main();
    ASSERT_NE(main, nullptr);
    EXPECT_NE(main, shot->shotCamera.get());
    EXPECT_FALSE(shot->shotCamera->gameObject().activeInHierarchy()) << "hidden until a shot";

    // He stands in front of the model, as the photoshoot's end walks him in.
    const Vector3 feet = Player().transform().position();
    man->transform().SetPosition(feet + Vector3{1.2f, 0, 2.4f});
    man->gameObject().SetActive(true);
    Seconds(0.5f);
    EXPECT_FALSE(shot->holding()) << "not before the flash";
    Seconds(0.3f);
    ASSERT_TRUE(shot->holding());
    EXPECT_TRUE(shot->shotCamera->gameObject().activeInHierarchy());
    EXPECT_EQ(AudioPlayLog::Count("shutter"), 1);
    EXPECT_EQ(Camera::main(), main) << "the scene's camera stays the main one";
    EXPECT_NE(shot->shotCamera->gameObject().tag, "MainCamera");
    EXPECT_GT(shot->shotCamera->depth, main->depth) << "drawn over the scene's view";
    // The whole model, from his feet to the top of his head, inside the print's border.
    for (float up : {0.f, 1.9f}) {
        SCOPED_TRACE(up);
        const Vector3 v = shot->shotCamera->WorldToViewportPoint(feet + Vector3{0, up, 0});
        EXPECT_GT(v.z, 0) << "in front of the lens";
        EXPECT_GT(v.x, 0.05f);
        EXPECT_LT(v.x, 0.95f);
        EXPECT_GT(v.y, 0.1f);
        EXPECT_LT(v.y, 0.97f);
    }

    // Held, then back to the scene; his later flashes are not cut to again.
    Seconds(shot->holdSeconds);
    EXPECT_FALSE(shot->holding());
    EXPECT_FALSE(shot->shotCamera->gameObject().activeInHierarchy());
    Seconds(3);
    EXPECT_GE(AudioPlayLog::Count("shutter"), 2) << "each flash has its shutter";
    EXPECT_FALSE(shot->holding());
    // The next time he comes in, his first flash is the picture again.
    man->gameObject().SetActive(false);
    man->gameObject().SetActive(true);
    man->state = 0;
    Seconds(0.8f);
    EXPECT_TRUE(shot->holding());
}

}  // namespace
