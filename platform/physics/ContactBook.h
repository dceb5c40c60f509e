#pragma once
// The physics world's record of trigger contacts; not for game code.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <unordered_map>
#include <vector>

// The contacts of one kind of collider (3D volumes or UI-space areas), in the order they began:
// exits go out in that order, and each contact keeps the orientation it began with. Looking a
// pair up costs the same however many contacts there are.
//
// A collider that goes away (Forget) leaves its contacts without exit calls. They are dropped in
// one sweep at the start of the next step rather than by a search of every contact for each
// collider, so tearing down a scene stays linear. Contacts are only looked up inside a step,
// after that sweep, so a new collider at a freed one's address never inherits its contacts.
template <class C>
class ContactBook {
  public:
    bool empty() const { return contacts_.empty(); }

    // The collider is about to be freed.
    void Forget(C* c) {
        if (c->contactCount_ > 0) departed_.push_back(c);
    }

    // Start of a step: drop what departed colliders left, and mark every contact as not seen.
    void BeginStep() {
        if (!departed_.empty()) {
            std::sort(departed_.begin(), departed_.end(), std::less<C*>());
            auto gone = [this](C* c) {
                return std::binary_search(departed_.begin(), departed_.end(), c, std::less<C*>());
            };
            Drop([&](const Contact& k) {
                const bool ga = gone(k.a), gb = gone(k.b);
                if (!ga && !gb) return false;
                if (!ga) --k.a->contactCount_;
                if (!gb) --k.b->contactCount_;
                return true;
            });
            departed_.clear();
        }
        for (auto& k : contacts_) k.seen = false;
    }

    // The pair touches in this step; true when that begins a contact (a first, as given).
    bool Touch(C* a, C* b) {
        auto [it, added] = index_.try_emplace(KeyOf(a, b), contacts_.size());
        if (!added) {
            contacts_[it->second].seen = true;
            return false;
        }
        contacts_.push_back({a, b, true});
        ++a->contactCount_;
        ++b->contactCount_;
        return true;
    }

    // End of a step: contacts not touched in it end. Those whose sides are both still live are
    // handed to `ended(a, b)` in the order they began, in the orientation they began with; a side
    // that was hidden, disabled or destroyed sends no exit.
    template <class Live, class Ended>
    void EndStep(Live isLive, Ended ended) {
        Drop([&](const Contact& k) {
            if (k.seen) return false;
            if (isLive(k.a) && isLive(k.b)) ended(k.a, k.b);
            --k.a->contactCount_;
            --k.b->contactCount_;
            return true;
        });
    }

  private:
    struct Contact {
        C* a;
        C* b;
        bool seen;
    };
    struct Key {
        const C* lo;
        const C* hi;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            const size_t h = std::hash<const C*>()(k.lo);
            return h ^ (std::hash<const C*>()(k.hi) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
        }
    };
    static Key KeyOf(const C* a, const C* b) {
        return std::less<const C*>()(a, b) ? Key{a, b} : Key{b, a};
    }

    // Removes the contacts `drop` picks, keeping the order of the rest.
    template <class Pick>
    void Drop(Pick drop) {
        const size_t before = contacts_.size();
        contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(), drop), contacts_.end());
        if (contacts_.size() == before) return;
        index_.clear();
        for (size_t i = 0; i < contacts_.size(); ++i)
            index_.emplace(KeyOf(contacts_[i].a, contacts_[i].b), i);
    }

    std::vector<Contact> contacts_;
    std::unordered_map<Key, size_t, KeyHash> index_;
    std::vector<C*> departed_;  // forgotten since the last step, each with contacts
};
