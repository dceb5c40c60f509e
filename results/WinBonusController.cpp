#include "results/WinBonusController.h"

// Out of line so the class has one home for its virtual table.
WinBonusController::~WinBonusController() = default;
