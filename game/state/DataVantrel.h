#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/Int32List.h"

// The save record: one of these, serialised, is the whole save file. Members in file order; the
// names are the names stored in the file. A list may be absent (null in the file).
class DataVantrel {
  public:
    int32_t build = 0;
    int32_t gifNumber = 0;
    int32_t screenshotNumber = 0;
    int32_t screenshotResolution = 0;
    int32_t screenShake = 0;
    int32_t musicVolume = 0;
    int32_t sfxVolume = 0;
    float playTime = 0;
    int32_t level = 0;
    int32_t gems = 0;
    float unlockProgression = 0;
    int32_t unlockItem = 0;
    int32_t hair = 0;
    int32_t makeup = 0;
    int32_t top = 0;
    int32_t skirt = 0;
    int32_t heel = 0;
    std::optional<Int32List> hairsUnlocked;
    std::optional<Int32List> makeupsUnlocked;
    std::optional<Int32List> topsUnlocked;
    std::optional<Int32List> skirtsUnlocked;
    std::optional<Int32List> heelsUnlocked;

    static constexpr int kMemberCount = 22;
    static const std::string_view kMemberNames[kMemberCount];
    // The library the game's record class has always been written in; readers accept any.
    static constexpr std::string_view kLibraryName =
        "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    // The runtime list of 32-bit integers as the file names it.
    static constexpr std::string_view kListClassName =
        "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, "
        "Culture=neutral, "
        "PublicKeyToken=b77a5c561934e089]]";

    // The file's bytes: the stream the reference serializer writes for this record, byte for byte
    // (lists keep their capacity, counter and the values past their count; lists of capacity 0
    // share one empty array, as the runtime's lists do). Appends to `out`.
    void Serialize(std::vector<uint8_t>& out) const;
    std::vector<uint8_t> Serialize() const;

    // Reads a whole file strictly: the root must be a DataVantrel class (any library) holding the
    // 22 members by name with their types; lists must be lists of Int32 whose _size fits their
    // array. Each list member gets its own copy even when two members name the same object.
    // On failure `error` says why and `out` is untouched.
    static bool Deserialize(std::span<const uint8_t> bytes, DataVantrel& out, std::string& error);

    // The 22 members as one line of JSON in member order, lists as arrays of their elements (null
    // for an absent list), floats in the shortest form that reads back to the same float32 in the
    // reference runtime's notation ("0.5", "3.40282347E+38"). Fails only for a NaN or infinite
    // float, which JSON cannot hold.
    bool ToJson(std::string& out, std::string& error) const;
    // A record from such an object: exactly the 22 keys, any order. Int members take integers;
    // one outside the int32 range but within 64 bits keeps its low 32 bits, as the runtime's
    // unchecked narrowing does. Floats take any number within float32 range; lists an array of
    // integers (narrowed alike) or null, each list built by adding its elements one by one.
    static bool FromJson(std::string_view text, DataVantrel& out, std::string& error);

    static std::string FormatFloat(float f);

    friend bool operator==(const DataVantrel&, const DataVantrel&) = default;
};
