#include "shop/HomeController.h"

// Out of line so the class has one home for its virtual table.
HomeController::~HomeController() = default;
