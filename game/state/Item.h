#pragma once
#include <optional>
#include <string_view>

// The five apparel slots, in the order every slot table of the game uses (the shop's icons too).
enum class Item : int { Wig = 0, MakeUp = 1, Top = 2, Skirt = 3, Shoes = 4 };

inline constexpr int kItemCount = 5;

// "hair", "makeup", "top", "skirt", "heel": the slot keys authored data and the shop use.
constexpr std::string_view SlotKey(Item item) {
    switch (item) {
        case Item::Wig:
            return "hair";
        case Item::MakeUp:
            return "makeup";
        case Item::Top:
            return "top";
        case Item::Skirt:
            return "skirt";
        case Item::Shoes:
            return "heel";
    }
    return "";
}

// The slot of a key; no slot for any other text.
constexpr std::optional<Item> ItemForSlotKey(std::string_view key) {
    for (int i = 0; i < kItemCount; ++i)
        if (SlotKey(static_cast<Item>(i)) == key) return static_cast<Item>(i);
    return std::nullopt;
}
