#pragma once
// Every saved member, taken from the list that declares them (game/state/SavedFields.h), so that a
// member added there is covered here too: where GameData keeps it, and a value of its own, away
// from its start-up and new-game values, with that value as the save tool's JSON writes it.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/state/DataVantrel.h"
#include "game/state/GameData.h"
#include "platform/storage/Json.h"

namespace savedmembers {

// Gives the member the marked value of the `index`-th member and returns that value as JSON.
inline Json Mark(int32_t& member, int index) {
    member = 1000 + index;
    return member;
}
inline Json Mark(float& member, int index) {
    member = static_cast<float>(index) + 0.375f;
    Json out;
    JsonError error;
    EXPECT_TRUE(Json::Parse(DataVantrel::FormatFloat(member), out, error));
    return out;
}
inline Json Mark(Int32List& member, int index) {
    member = Int32List{index, -index, 2 * index};
    return Json(Json::Array{index, -index, 2 * index});
}

struct SavedMember {
    std::string name;
    bool kept;  // the running game's own value: saved, but not taken from a file
    Json (*mark)(int index);
};

inline std::vector<SavedMember> All() {
    using saved::Kept;
    return {
#define STRUT_TEST_MEMBER(kind, name, startUp, newGame) \
    {#name, saved::NewGame{newGame}.kept, [](int index) { return Mark(GameData::name, index); }},
        STRUT_SAVED_FIELDS(STRUT_TEST_MEMBER)
#undef STRUT_TEST_MEMBER
    };
}

// The record as the save tool's JSON shows it.
inline Json RecordJson(const DataVantrel& record) {
    std::string text, why;
    Json out;
    JsonError error;
    EXPECT_TRUE(record.ToJson(text, why)) << why;
    EXPECT_TRUE(Json::Parse(text, out, error)) << error.ToString();
    return out;
}

}  // namespace savedmembers
