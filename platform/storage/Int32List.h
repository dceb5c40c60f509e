#pragma once
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

// A growable list of 32-bit integers that behaves, down to its hidden state, like the runtime list
// the save file was first written from: a backing array whose length is the capacity (0, then 4,
// then doubling), a count of the elements in use, and a mutation counter bumped by every change.
// The save format stores all three, and elements past the count too, so a list read from a file
// and written back unchanged gives the same bytes. Removing or clearing leaves the old values in
// the array past the count, as that list does for integers.
class Int32List {
  public:
    Int32List() = default;
    Int32List(std::initializer_list<int32_t> values);  // built by adding each value

    // The list exactly as stored: its whole backing array, the count in use and the counter.
    // Callers check count <= items.size(); the model is kept consistent by clamping otherwise.
    static Int32List FromParts(std::vector<int32_t> items, int32_t count, int32_t version);

    int32_t Count() const { return size_; }
    int32_t Capacity() const { return static_cast<int32_t>(items_.size()); }
    int32_t Version() const { return version_; }
    bool empty() const { return size_ == 0; }

    // The elements in use, and the whole backing array (what the file stores).
    std::span<const int32_t> values() const { return {items_.data(), static_cast<size_t>(size_)}; }
    std::span<const int32_t> backingArray() const { return items_; }

    int32_t operator[](int32_t index) const { return items_[static_cast<size_t>(index)]; }
    // Out-of-range indices are ignored (the runtime list would throw; nothing here relies on that).
    void Set(int32_t index, int32_t value);
    void Add(int32_t value);
    void Insert(int32_t index, int32_t value);
    void RemoveAt(int32_t index);
    bool Remove(int32_t value);  // the first equal element; false when there is none
    void Clear();
    bool Contains(int32_t value) const { return IndexOf(value) >= 0; }
    int32_t IndexOf(int32_t value) const;

    auto begin() const { return values().begin(); }
    auto end() const { return values().end(); }

    // Equal elements in use; capacity and counter are not compared.
    bool SameValues(const Int32List& other) const;
    // Equal in every stored part: elements, array, count and counter.
    friend bool operator==(const Int32List& a, const Int32List& b) {
        return a.size_ == b.size_ && a.version_ == b.version_ && a.items_ == b.items_;
    }

  private:
    void Grow(int32_t needed);
    void Bump();

    std::vector<int32_t> items_;  // size() is the capacity
    int32_t size_ = 0;
    int32_t version_ = 0;
};
