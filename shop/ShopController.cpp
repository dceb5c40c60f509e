#include "shop/ShopController.h"

// Out of line so the class has one home for its virtual table.
ShopController::~ShopController() = default;
