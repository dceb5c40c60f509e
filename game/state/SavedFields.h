#pragma once
#include <cstdint>
#include <optional>
#include <type_traits>

#include "platform/storage/Int32List.h"

// Every member of the save file, declared here once and in the order the file holds them:
//
//     X(kind, name, at start-up, in a new game)
//
// kind is Int (int32), Float (float32) or List (a list of int32, empty at start-up and in a new
// game: write {} in both columns). The record class and its reader, writer and JSON, GameData's
// members with their start-up values, a new game, the copies between GameData and the record and
// the simulator's dump are all made from this list, so a member added here is saved, loaded,
// reset and shown everywhere at once. Kept marks the running game's own value (build): a new game
// leaves it alone and a load does not take it from the file.
//
// gifNumber ... playTime are only carried in the file; level counts from 0 (screens show
// level + 1); hair ... heel are the piece worn in each slot, -1 for none; the lists hold each
// slot's unlocked pieces in the order they were unlocked.
#define STRUT_SAVED_FIELDS(X)          \
    X(Int, build, 0, Kept)             \
    X(Int, gifNumber, 0, 0)            \
    X(Int, screenshotNumber, 0, 0)     \
    X(Int, screenshotResolution, 0, 2) \
    X(Int, screenShake, 0, 10)         \
    X(Int, musicVolume, 0, 0)          \
    X(Int, sfxVolume, 0, 0)            \
    X(Float, playTime, 0, 0)           \
    X(Int, level, 0, 0)                \
    X(Int, gems, 0, 0)                 \
    X(Float, unlockProgression, 0, 0)  \
    X(Int, unlockItem, 0, 0)           \
    X(Int, hair, -1, -1)               \
    X(Int, makeup, -1, -1)             \
    X(Int, top, -1, -1)                \
    X(Int, skirt, -1, -1)              \
    X(Int, heel, -1, -1)               \
    X(List, hairsUnlocked, {}, {})     \
    X(List, makeupsUnlocked, {}, {})   \
    X(List, topsUnlocked, {}, {})      \
    X(List, skirtsUnlocked, {}, {})    \
    X(List, heelsUnlocked, {}, {})

namespace saved {

enum class Kind { Int, Float, List };

// GameData's type for a kind, and the record's, where a list may be absent (null in the file).
template <Kind K>
using Value = std::conditional_t<K == Kind::Int, int32_t,
                                 std::conditional_t<K == Kind::Float, float, Int32List>>;
template <Kind K>
using RecordValue = std::conditional_t<K == Kind::List, std::optional<Int32List>, Value<K>>;

// A value of the new-game column: a number (nothing for a list, which is always emptied), or Kept.
struct NewGame {
    constexpr NewGame(double v = 0) : value(v) {}
    double value = 0;
    bool kept = false;
};
inline constexpr NewGame Kept = [] {
    NewGame n;
    n.kept = true;
    return n;
}();

inline constexpr int kCount = 0
#define STRUT_SAVED_FIELD_COUNT(kind, name, startUp, newGame) +1
    STRUT_SAVED_FIELDS(STRUT_SAVED_FIELD_COUNT)
#undef STRUT_SAVED_FIELD_COUNT
    ;

}  // namespace saved
