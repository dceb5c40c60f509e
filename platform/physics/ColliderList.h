#pragma once
// The physics world's list of one kind of collider; not for game code.
#include <cstddef>
#include <vector>

// Colliders in registration order. Each knows its slot, so adding and removing one costs the
// same however many there are (a scene of thousands goes in one teardown); a removed one leaves
// a null slot until the list is compacted, between physics steps, keeping the order.
template <class C>
class ColliderList {
  public:
    static constexpr size_t kNoSlot = static_cast<size_t>(-1);

    const std::vector<C*>& all() const { return items_; }
    bool empty() const { return items_.size() == dead_; }

    void Add(C* c) {
        if (Has(c)) return;
        c->slot_ = items_.size();
        items_.push_back(c);
    }
    // False when it was not in the list.
    bool Remove(C* c) {
        if (!Has(c)) return false;
        items_[c->slot_] = nullptr;
        c->slot_ = kNoSlot;
        ++dead_;
        return true;
    }
    bool Has(const C* c) const { return c->slot_ < items_.size() && items_[c->slot_] == c; }

    // Not while the list is walked.
    void CompactIfSparse() {
        if (dead_ == 0 || (dead_ <= 64 && dead_ < items_.size()) || dead_ * 4 < items_.size())
            return;
        size_t w = 0;
        for (C* c : items_)
            if (c) {
                c->slot_ = w;
                items_[w++] = c;
            }
        items_.resize(w);
        dead_ = 0;
    }

  private:
    std::vector<C*> items_;
    size_t dead_ = 0;
};
