#pragma once
#include "platform/core/Singleton.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

// The level's outcome keeper: which stretch of the level is running and the face-cam view shown
// during the run.
class LevelManager : public Singleton<LevelManager> {
public:
    Ref<SceneObject> faceCamView;
    Ref<SceneObject> faceCamFrame;
    // Stretch of the level: 1 at the start of a run, one more after each won event.
    int subLevel = 1;
};
