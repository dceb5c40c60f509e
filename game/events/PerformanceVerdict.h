#pragma once

class SceneObject;

// The end of an event's round, shared by the meters, the twerk race and the photoshoot: the
// level manager hears whether the performance was right, and the matching pop-up shows.
struct PerformanceVerdict {
    // Reports DoCorrectPerformance (`correct`) or DoIncorrectPerformance to the level manager, if
    // there is one, and shows the celebration or the failed pop-up unless it is already shown
    // (showing it again would restart its pop). Either pop-up may be missing.
    static void Hand(bool correct, SceneObject* celebration, SceneObject* failed);
};
