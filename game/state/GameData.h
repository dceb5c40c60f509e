#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/DataVantrel.h"
#include "game/state/Item.h"
#include "platform/storage/Int32List.h"

// Every process-wide value of GameData with its start-up value, in this one place: the reset
// assigns a fresh one, and GameData's members name its fields. The saved ones come from
// game/state/SavedFields.h.
struct GameDataState {
    bool init = true;  // true until Initialize() has run once
    std::string saveFilePath;
    std::function<bool(std::string_view stage)> saveFailpoint;
#define STRUT_STATE_MEMBER(kind, name, startUp, newGame) \
    saved::Value<saved::Kind::kind> name = startUp;
    STRUT_SAVED_FIELDS(STRUT_STATE_MEMBER)
#undef STRUT_STATE_MEMBER
};

// The player's progress for the whole process. Other code reads and changes these members
// directly and calls SaveGameData() when a change must survive; nothing saves by itself.
class GameData {
  public:
    static inline GameDataState state;

    // Back to the start-up value, as a fresh launch would have it.
    static void ResetProcessState();
    static inline bool& init = state.init;
    static inline std::string& saveFilePath = state.saveFilePath;

    // The saved members, from game/state/SavedFields.h: build, gifNumber, ... level, gems,
    // unlockProgression, unlockItem, the worn piece per slot (hair ... heel) and the unlocked
    // lists per slot (hairsUnlocked ... heelsUnlocked).
#define STRUT_STATIC_MEMBER(kind, name, startUp, newGame) \
    static inline saved::Value<saved::Kind::kind>& name = state.name;
    STRUT_SAVED_FIELDS(STRUT_STATIC_MEMBER)
#undef STRUT_STATIC_MEMBER

    // Once per process, from the boot sequence: fixes the save file's path and loads it (or starts
    // a new game), then saves.
    static void Initialize();
    static void CheckDirectories();
    static void LoadGameData();
    static void NewGameData();
    // Writes every member to the file by atomic replace; false (and an error line) when the file
    // could not be written, in which case the previous file is left as it was.
    static bool SaveGameData();

    // Where the save file goes on the current platform; "" where there is none.
    static std::string SaveFilePathFor();

    // The worn piece and the unlocked list of a slot, by enumeration or slot key (nullptr for a key
    // that names no slot).
    static int32_t& WornPiece(Item item);
    static Int32List& UnlockedPieces(Item item);
    static int32_t* WornPiece(std::string_view slotKey);
    static Int32List* UnlockedPieces(std::string_view slotKey);

    // The record as the file would hold it now, and the members taken from a record as a load
    // takes them (all but build; five empty lists when hairsUnlocked is absent).
    static DataVantrel ToRecord();
    static void ApplyRecord(const DataVantrel& record);

    // Writes a save file: an atomic replace (AtomicFile), stopped where saveFailpoint asks. Bytes
    // beyond kMaxSaveFileBytes, which ReadSaveFile would refuse, are refused and nothing is
    // written.
    static bool WriteSaveFile(const std::string& path, std::span<const uint8_t> bytes,
                              std::string& error);
    // Reads a whole save file (a regular file of up to kMaxSaveFileBytes, see FileRead); false
    // with a reason otherwise.
    static bool ReadSaveFile(const std::string& path, std::vector<uint8_t>& out,
                             std::string& error);
    static constexpr size_t kMaxSaveFileBytes = 16u << 20;

    // Test hook: called at each stage of a save's atomic replace, "partial" (half the file
    // written), "written", "synced" (flushed and closed) and "renamed" (in place, folder not yet
    // flushed); returning true stops the save right there, as if the process died, leaving the disk
    // as it is at that moment, and the save returns false.
    static inline std::function<bool(std::string_view stage)>& saveFailpoint = state.saveFailpoint;

    static constexpr std::string_view kFileName = "savedata.dat";
    static constexpr std::string_view kBadSuffix = ".bad";
};
