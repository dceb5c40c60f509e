#include "content/HomeScene.h"

#include "content/SceneRoots.h"
#include "platform/core/Engine.h"

void BuildHomeScene(Engine& engine) {
    SceneRoots::CameraRig(engine);
    SceneRoots::SoundAndQuality(engine);
    SceneRoots::Interface(true);
    SceneRoots::Game(engine);
}
