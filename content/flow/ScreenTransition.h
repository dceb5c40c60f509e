#pragma once
#include "platform/core/Engine.h"

// The scene-change wipe that GameManager.screenTransition spawns: a full-screen canvas on top of
// everything, its ScreenTransition and the growing and shrinking mainImage.
Template ScreenTransitionTemplate();
