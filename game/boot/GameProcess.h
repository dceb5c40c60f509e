#pragma once

// The one reset of a game process: every process-wide value of the game, the outside services
// and the engine layer back to its start-up value, as a fresh launch would have it. Tests call
// it between cases; the simulator between launches.
class GameProcess {
  public:
    static void Reset();
};
