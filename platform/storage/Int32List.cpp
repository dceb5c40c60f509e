#include "platform/storage/Int32List.h"

#include <algorithm>

// The counter wraps around like the runtime's unchecked int.
void Int32List::Bump() {
    version_ = static_cast<int32_t>(static_cast<uint32_t>(version_) + 1u);
}

Int32List::Int32List(std::initializer_list<int32_t> values) {
    for (int32_t v : values) Add(v);
}

Int32List Int32List::FromParts(std::vector<int32_t> items, int32_t count, int32_t version) {
    Int32List l;
    l.items_ = std::move(items);
    l.size_ = std::clamp<int32_t>(count, 0, static_cast<int32_t>(l.items_.size()));
    l.version_ = version;
    return l;
}

void Int32List::Grow(int32_t needed) {
    if (Capacity() >= needed) return;
    // Empty lists start at 4, then the array doubles; a list made bigger at once grows to fit.
    int64_t capacity = items_.empty() ? 4 : static_cast<int64_t>(items_.size()) * 2;
    if (capacity < needed) capacity = needed;
    items_.resize(static_cast<size_t>(capacity), 0);
}

void Int32List::Set(int32_t index, int32_t value) {
    if (index < 0 || index >= size_) return;
    items_[static_cast<size_t>(index)] = value;
    Bump();
}

void Int32List::Add(int32_t value) {
    Grow(size_ + 1);
    items_[static_cast<size_t>(size_++)] = value;
    Bump();
}

void Int32List::Insert(int32_t index, int32_t value) {
    if (index < 0 || index > size_) return;
    Grow(size_ + 1);
    std::copy_backward(items_.begin() + index, items_.begin() + size_, items_.begin() + size_ + 1);
    items_[static_cast<size_t>(index)] = value;
    ++size_;
    Bump();
}

void Int32List::RemoveAt(int32_t index) {
    if (index < 0 || index >= size_) return;
    --size_;
    // The vacated last slot keeps its old value: the runtime list clears it only for element
    // types that hold references.
    std::copy(items_.begin() + index + 1, items_.begin() + size_ + 1, items_.begin() + index);
    Bump();
}

bool Int32List::Remove(int32_t value) {
    int32_t i = IndexOf(value);
    if (i < 0) return false;
    RemoveAt(i);
    return true;
}

void Int32List::Clear() {
    // Counted even when already empty; the array keeps its values, as the runtime list does for
    // integers.
    Bump();
    size_ = 0;
}

int32_t Int32List::IndexOf(int32_t value) const {
    for (int32_t i = 0; i < size_; ++i)
        if (items_[static_cast<size_t>(i)] == value) return i;
    return -1;
}

bool Int32List::SameValues(const Int32List& other) const {
    auto a = values(), b = other.values();
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}
