/*
 * Settles once, at Start, which event the spot holds. The type set beforehand stays when
 * randomEvent is off, the list is empty or the entry is no known event.
 */
#include "game/runway/EventNode.h"

#include <cstdint>
#include <string>

#include "game/state/GameData.h"
#include "platform/core/Log.h"

void EventNode::Start() {
    if (!randomEvent) return;
    if (randomEventList.empty()) {
        Log::Warning("EventNode '" + gameObject().name + "': no events to pick from; keeping " +
                     std::to_string(static_cast<int>(specialEventType)));
        return;
    }
    // A saved level below zero still picks an entry: the remainder is taken non-negative.
    const int64_t n = static_cast<int64_t>(randomEventList.size());
    // With 40 entries, level 41 gives index 1, and level -1 gives -1, then 39, the last entry.
    const int64_t at = ((static_cast<int64_t>(GameData::level) % n) + n) % n;
    const int value = randomEventList[static_cast<size_t>(at)];
    // Twerking must stay the highest value of the enum for this check to hold.
    if (value < 0 || value > static_cast<int>(SpecialEvent::Twerking)) {
        Log::Warning("EventNode '" + gameObject().name + "': no event " + std::to_string(value) +
                     "; keeping " + std::to_string(static_cast<int>(specialEventType)));
        return;
    }
    specialEventType = static_cast<SpecialEvent>(value);
}
