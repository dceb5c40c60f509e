#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/SavedFields.h"
#include "platform/storage/Int32List.h"

// The save record: one of these, serialised, is the whole save file. Its members are the saved
// fields of game/state/SavedFields.h, in file order, named as the file names them; each starts at
// zero, and a list may be absent (null in the file).
class DataVantrel {
  public:
#define STRUT_RECORD_MEMBER(kind, name, startUp, newGame) \
    saved::RecordValue<saved::Kind::kind> name{};
    STRUT_SAVED_FIELDS(STRUT_RECORD_MEMBER)
#undef STRUT_RECORD_MEMBER

    static constexpr int kMemberCount = saved::kCount;
    static const std::string_view kMemberNames[kMemberCount];

    // Calls visit(name, member) for every member in file order; the member is an int32_t, a float
    // or a std::optional<Int32List>.
    template <class Visit>
    void ForEachMember(Visit&& visit) const {
#define STRUT_VISIT_MEMBER(kind, name, startUp, newGame) visit(std::string_view(#name), name);
        STRUT_SAVED_FIELDS(STRUT_VISIT_MEMBER)
#undef STRUT_VISIT_MEMBER
    }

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
    // members by name with their types; lists must be lists of Int32 whose _size fits their
    // array. Each list member gets its own copy even when two members name the same object.
    // On failure `error` says why and `out` is untouched.
    static bool Deserialize(std::span<const uint8_t> bytes, DataVantrel& out, std::string& error);

    // The members as one line of JSON in member order, lists as arrays of their elements (null
    // for an absent list), floats in the shortest form that reads back to the same float32 in the
    // reference runtime's notation ("0.5", "3.40282347E+38"). Fails only for a NaN or infinite
    // float, which JSON cannot hold.
    bool ToJson(std::string& out, std::string& error) const;
    // A record from such an object: exactly the members' keys, any order. Int members take
    // integers; one outside the int32 range but within 64 bits keeps its low 32 bits, as the
    // runtime's unchecked narrowing does. Floats take any number within float32 range; lists an
    // array of integers (narrowed alike) or null, each list built by adding its elements one by
    // one.
    static bool FromJson(std::string_view text, DataVantrel& out, std::string& error);

    static std::string FormatFloat(float f);

    friend bool operator==(const DataVantrel&, const DataVantrel&) = default;
};
