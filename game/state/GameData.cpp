#include "game/state/GameData.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/FileRead.h"
#include "platform/storage/StoredFile.h"

namespace fs = std::filesystem;

namespace {

enum class Layout { Desktop, Mobile, None };

// The desktop editors and the macOS standalone build keep the file under the application data
// folder; phones (the browser build counts as one) under the persistent data folder.
Layout LayoutFor(RuntimePlatform p) {
    switch (p) {
        case RuntimePlatform::LinuxEditor:
        case RuntimePlatform::WindowsEditor:
        case RuntimePlatform::OSXEditor:
        case RuntimePlatform::OSXPlayer:
            return Layout::Desktop;
        case RuntimePlatform::Android:
        case RuntimePlatform::IPhonePlayer:
        case RuntimePlatform::WebGL:
            return Layout::Mobile;
        default:
            return Layout::None;
    }
}

fs::path SaveFolder(Layout layout) {
    if (layout == Layout::Desktop) return fs::path(Application::dataPath()) / "User" / "Data";
    return fs::path(Application::persistentDataPath()) / "Data";
}

// The save's load: a damaged file is kept aside and its last copy that loaded whole taken instead
// (StoredFile).
StoredFile::Options SaveFileOptions(const std::string& path) {
    StoredFile::Options o;
    o.maxBytes = GameData::kMaxSaveFileBytes;
    o.whole = [](std::span<const uint8_t> bytes, std::string& why) {
        DataVantrel record;
        return DataVantrel::Deserialize(bytes, record, why);
    };
    o.subject = "Save file " + path;
    o.damaged = "cannot be read";
    o.fresh = "starting a new game";
    o.unsaved = "progress is kept in memory only this launch";
    return o;
}

// A member as a new game sets it, and as a load takes it from the record; members marked Kept
// are left alone by both.
using saved::Kept;

void ForNewGame(int32_t& member, saved::NewGame n) {
    if (!n.kept) member = static_cast<int32_t>(n.value);
}
void ForNewGame(float& member, saved::NewGame n) {
    if (!n.kept) member = static_cast<float>(n.value);
}
void ForNewGame(Int32List& member, saved::NewGame) {
    member = {};
}

void FromRecord(int32_t& member, int32_t stored, saved::NewGame n, bool) {
    if (!n.kept) member = stored;
}
void FromRecord(float& member, float stored, saved::NewGame n, bool) {
    if (!n.kept) member = stored;
}
void FromRecord(Int32List& member, const std::optional<Int32List>& stored, saved::NewGame,
                bool lists) {
    member = lists ? stored.value_or(Int32List{}) : Int32List{};
}

}  // namespace

std::string GameData::SaveFilePathFor() {
    Layout layout = LayoutFor(Application::platform());
    if (layout == Layout::None) return "";
    return (SaveFolder(layout) / kFileName).string();
}

void GameData::Initialize() {
    if (!init) return;
    init = false;
    build = 1;
    Time::SetTimeScale(1);
    saveFilePath = SaveFilePathFor();
    if (saveFilePath.empty()) Log::Error("Platform not found");
    LoadGameData();
}

void GameData::CheckDirectories() {
    Layout layout = LayoutFor(Application::platform());
    if (layout == Layout::None) {
        Log::Error("Platform not found");
        return;
    }
    // Parents too: on a first launch even the application's own data folder may not exist yet.
    std::error_code ec;
    fs::path folder = SaveFolder(layout);
    if (fs::is_directory(folder, ec)) return;
    fs::create_directories(folder, ec);
    if (ec) Log::Error("Could not create the save folder " + folder.string() + ": " + ec.message());
}

void GameData::LoadGameData() {
    CheckDirectories();
    // A path that cannot even be looked at is treated as present, so that the read says why.
    struct stat st {};
    bool present = !saveFilePath.empty() && (::lstat(saveFilePath.c_str(), &st) == 0 ||
                                             (errno != ENOENT && errno != ENOTDIR));
    if (!present) {
        NewGameData();
    } else {
        const StoredFile::Loaded kept =
            StoredFile::Load(saveFilePath, SaveFileOptions(saveFilePath));
        DataVantrel record;
        std::string error;
        const bool whole =
            kept.source == StoredFile::Source::File || kept.source == StoredFile::Source::LastGood;
        if (whole && DataVantrel::Deserialize(kept.bytes, record, error))
            ApplyRecord(record);
        else
            NewGameData();
    }
    SaveGameData();
}

void GameData::NewGameData() {
    CheckDirectories();
#define STRUT_NEW_GAME(kind, name, startUp, newGame) ForNewGame(state.name, newGame);
    STRUT_SAVED_FIELDS(STRUT_NEW_GAME)
#undef STRUT_NEW_GAME
}

bool GameData::SaveGameData() {
    CheckDirectories();
    if (saveFilePath.empty()) {
        Log::Error("Platform save file path not found");
        return false;
    }
    // Another game holds the data folder, or the file is a damaged one that could not be kept
    // aside: the launch said so once, and plays on from memory.
    if (!StoredFile::MayWrite(saveFilePath)) return false;
    std::vector<uint8_t> bytes;
    ToRecord().Serialize(bytes);
    std::string error;
    if (!WriteSaveFile(saveFilePath, bytes, error)) {
        Log::Error("Could not save " + saveFilePath + ": " + error);
        return false;
    }
    return true;
}

DataVantrel GameData::ToRecord() {
    DataVantrel r;
#define STRUT_TO_RECORD(kind, name, startUp, newGame) r.name = state.name;
    STRUT_SAVED_FIELDS(STRUT_TO_RECORD)
#undef STRUT_TO_RECORD
    return r;
}

void GameData::ApplyRecord(const DataVantrel& r) {
    // The record's build is read and ignored: there is no conversion between builds. A record
    // without the wig list gives all five lists empty; with it, a null among the other four would
    // leave the game without that list, so it starts empty.
    const bool lists = r.hairsUnlocked.has_value();
#define STRUT_FROM_RECORD(kind, name, startUp, newGame) \
    FromRecord(state.name, r.name, newGame, lists);
    STRUT_SAVED_FIELDS(STRUT_FROM_RECORD)
#undef STRUT_FROM_RECORD
}

int32_t& GameData::WornPiece(Item item) {
    switch (item) {
        case Item::Wig:
            return hair;
        case Item::MakeUp:
            return makeup;
        case Item::Top:
            return top;
        case Item::Skirt:
            return skirt;
        case Item::Shoes:
            break;
    }
    return heel;
}

Int32List& GameData::UnlockedPieces(Item item) {
    switch (item) {
        case Item::Wig:
            return hairsUnlocked;
        case Item::MakeUp:
            return makeupsUnlocked;
        case Item::Top:
            return topsUnlocked;
        case Item::Skirt:
            return skirtsUnlocked;
        case Item::Shoes:
            break;
    }
    return heelsUnlocked;
}

int32_t* GameData::WornPiece(std::string_view slotKey) {
    auto item = ItemForSlotKey(slotKey);
    return item ? &WornPiece(*item) : nullptr;
}

Int32List* GameData::UnlockedPieces(std::string_view slotKey) {
    auto item = ItemForSlotKey(slotKey);
    return item ? &UnlockedPieces(*item) : nullptr;
}

bool GameData::WriteSaveFile(const std::string& path, std::span<const uint8_t> bytes,
                             std::string& error) {
    // A file the reader would refuse is no save: the next launch would move it aside and start
    // over. Refused here, the previous file stays.
    if (bytes.size() > kMaxSaveFileBytes) {
        error = "record of " + std::to_string(bytes.size()) + " bytes, larger than the " +
                std::to_string(kMaxSaveFileBytes) + " bytes a save file may hold; not written";
        return false;
    }
    AtomicWriteOptions options;
    if (saveFailpoint) options.stopAt = saveFailpoint;
    return AtomicFile::Write(path, bytes, error, options);
}

bool GameData::ReadSaveFile(const std::string& path, std::vector<uint8_t>& out,
                            std::string& error) {
    return FileRead::Whole(path, kMaxSaveFileBytes, out, error) == FileRead::Result::Read;
}

void GameData::ResetProcessState() {
    state = GameDataState{};
}
