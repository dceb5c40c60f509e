#pragma once
// What the in-run HUD and the pop-up captions show a script, for the dump's "dragMeter",
// "levelDots" and "captions"; a check from outside sees the bars' fills and the captions' words
// only through these.
#include "platform/storage/Json.h"

class Engine;

namespace HudDump {
// The HUD's drag meter: whether it is shown, its fill now and the fill it moves towards; null
// when the scene has no HUD.
Json DragMeter();
// Every level-progress bar of the scene, shown or not (the win screen's waits hidden), in the
// order of the hierarchy: its path, whether it is shown, its dots' fill and its place in the
// group of five.
Json LevelDots(Engine& engine);
// The captions on the screen now, in the order of the hierarchy: every shown pop-up caption (the
// song's feedback, the events' cheers, the win and lose verdicts) and the HUD's event captions
// while they are shown with words, each with its path and its text.
Json Captions(Engine& engine);
}  // namespace HudDump
