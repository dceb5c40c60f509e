#pragma once
#include <functional>
#include <string>

// Process-wide values (saved state, experiment flags, static switches) register how to return to
// their start-up value; Reset() does that for all of them, as a fresh launch would. Tests call it
// between cases and the simulator between launches.
class ProcessState {
public:
    using ResetFn = std::function<void()>;
    // Returns true so it can initialise a static: `static bool r = ProcessState::Register(...)`.
    static bool Register(std::string owner, ResetFn reset);
    static void Reset();
};
