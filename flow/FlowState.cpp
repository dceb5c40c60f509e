/*
 * Registers, during static initialisation, a callback that sets three flow statics back to fixed
 * values.
 */
#include "flow/GameManager.h"
#include "flow/UIManager.h"
#include "platform/ProcessState.h"

namespace {
const bool registered = ProcessState::Register("FlowStatics", [] {
    GameManager::autoStartGame = true;
    UIManager::doTutorial = false;
    UIManager::Instance.reset();
});
}  // namespace
