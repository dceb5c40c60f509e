#include "runway/TutorialManager.h"

// Out of line so the class has one home for its virtual table.
TutorialManager::~TutorialManager() = default;
