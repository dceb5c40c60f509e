#pragma once
// The events' component types for the scene files: the four events, their pop-ups and pulses,
// the photoshoot's handles and the race's touch surface.
class ComponentRegistry;

void RegisterEventSceneTypes(ComponentRegistry& r);
