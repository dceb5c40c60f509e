#include "results/IngameController.h"

// The meter, the counter and the mirror are the HUD's own widgets; they come with the HUD.
void IngameController::SetDragMeter(bool) {}
void IngameController::SetGemCounter(bool) {}
void IngameController::UpdateGemCounter() {}
void IngameController::hideUI() {}
void IngameController::UpdateDragMeter(int) {}
void IngameController::ReceiveGemAnimation() {}
void IngameController::SetEventText(bool) {}
void IngameController::TimedGemCounter(float, float, Ease) {}
void IngameController::AddGemToReusableList(SceneObject*) {}
