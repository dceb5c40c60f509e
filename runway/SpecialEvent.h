#pragma once

// The special event an event spot holds.
enum class SpecialEvent { Dancing = 0, Singing = 1, Photoshoot = 2, Twerking = 3 };
