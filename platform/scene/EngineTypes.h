#pragma once
// The engine's own components a scene file may name: the UI's rectangles, pictures, labels,
// buttons, groups and canvases, with the fields a layout sets; the cameras, lights, sound players
// and animators of a scene.
#include <memory>
#include <string>

class AudioClip;
class ComponentRegistry;

void RegisterEngineTypes(ComponentRegistry& registry);

// A clip field as files write it: its name ("" for none) and its length, two values. Each makes a
// clip of its own rather than changing one another holder may share; a length for no clip is
// left out.
void SetClipName(std::shared_ptr<AudioClip>& clip, const std::string& name);
void SetClipLength(std::shared_ptr<AudioClip>& clip, float seconds);
