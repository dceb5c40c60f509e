#include "content/flow/LevelSceneTypes.h"

#include <memory>
#include <string>

#include "game/events/BarLight.h"
#include "game/flow/AdaptQuality.h"
#include "game/flow/AudioManager.h"
#include "game/flow/CameraManager.h"
#include "game/flow/CameraRigPoses.h"
#include "game/flow/GameManager.h"
#include "game/flow/ScreenTransition.h"
#include "game/runway/LevelManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/EngineTypes.h"

namespace {
// A clip of the sound board: its name under the field's own name, its length under
// <field>Length.
void Clip(ComponentRegistry::Builder<AudioManager>& b, const std::string& name,
          std::shared_ptr<AudioClip> AudioManager::*clip) {
    b.Value<std::string>(
        name, [clip](const AudioManager& a) { return a.*clip ? (a.*clip)->name : std::string{}; },
        [clip](AudioManager& a, const std::string& n) { SetClipName(a.*clip, n); });
    b.Value<float>(
        name + "Length",
        [clip](const AudioManager& a) { return a.*clip ? (a.*clip)->length : 0.f; },
        [clip](AudioManager& a, const float& seconds) { SetClipLength(a.*clip, seconds); });
}
}  // namespace

void RegisterLevelSceneTypes(ComponentRegistry& r) {
    // The rig's animator is the file's; its controller and the poses of its states are one table
    // of phases in code (content/flow/SceneRoots.cpp), set once the file is built.
    r.Add<CameraManager>("CameraManager").Field("anim", &CameraManager::anim);
    r.Add<CameraRigPoses>("CameraRigPoses")
        .Field("followSideways", &CameraRigPoses::followSideways);
    // The judges and the events' panels are other parts of the scene, set as they are built.
    r.Add<LevelManager>("LevelManager")
        .Field("faceCamView", &LevelManager::faceCamView)
        .Field("faceCamFrame", &LevelManager::faceCamFrame);
    auto audio = r.Add<AudioManager>("AudioManager");
    const std::pair<const char*, std::shared_ptr<AudioClip> AudioManager::*> clips[] = {
        {"good", &AudioManager::good},
        {"wrong", &AudioManager::wrong},
        {"hitByRivalHazard", &AudioManager::hitByRivalHazard},
        {"winEvent", &AudioManager::winEvent},
        {"twerking", &AudioManager::twerking},
        {"singing", &AudioManager::singing},
        {"posing", &AudioManager::posing},
        {"dancing", &AudioManager::dancing},
        {"backgroundRunner", &AudioManager::backgroundRunner},
        {"pickupWig", &AudioManager::pickupWig},
        {"pickupMakeUp", &AudioManager::pickupMakeUp},
        {"pickupTop", &AudioManager::pickupTop},
        {"pickupSkirt", &AudioManager::pickupSkirt},
        {"pickupShoes", &AudioManager::pickupShoes},
        {"gem", &AudioManager::gem},
        {"spill", &AudioManager::spill},
        {"rivalBump", &AudioManager::rivalBump},
        {"shutter", &AudioManager::shutter},
        {"coins", &AudioManager::coins},
        {"cheer", &AudioManager::cheer},
        {"gasp", &AudioManager::gasp},
    };
    for (const auto& [name, clip] : clips) Clip(audio, name, clip);
    audio.Field("audioSource", &AudioManager::audioSource)
        .Field("audioSourceBackground", &AudioManager::audioSourceBackground)
        .Field("audioSourceLayered", &AudioManager::audioSourceLayered);
    r.Add<AdaptQuality>("AdaptQuality")
        .Field("maxQualityCheck", &AdaptQuality::maxQualityCheck)
        .Field("warmup", &AdaptQuality::warmup);
    // The player is built by code and the wipe is a template file
    // (content/scenes/templates/ScreenTransition.json); both are set on it by code.
    r.Add<GameManager>("GameManager");
    // The runway's plain templates the level generator spawns (content/scenes/templates/).
    r.Add<BarLight>("BarLight")
        .Field("hangingSpotLeft", &BarLight::hangingSpotLeft)
        .Field("hangingSpotRight", &BarLight::hangingSpotRight);
    r.Add<ScreenTransition>("ScreenTransition")
        .Field("mainImage", &ScreenTransition::mainImage)
        .Field("overTime", &ScreenTransition::overTime);
}
