#include "content/flow/ScreenTransition.h"

#include "content/SceneFiles.h"

Template ScreenTransitionTemplate() {
    // The curtain is content/scenes/templates/ScreenTransition.json, built onto each spawn's root.
    return SceneFiles::FileTemplate("screenTransition", "scenes/templates/ScreenTransition.json");
}
