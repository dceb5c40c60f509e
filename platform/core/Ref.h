#pragma once
#include <memory>

// Objects the engine owns (scene objects, components) can be destroyed while other code still
// points at them. A Ref reads as empty once its target is gone, so stale references are
// checked instead of followed.
class Lifetime {
  public:
    Lifetime() : alive_(std::make_shared<bool>(true)) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    virtual ~Lifetime() { *alive_ = false; }
    bool IsAlive() const { return *alive_; }
    const std::shared_ptr<bool>& AliveToken() const { return alive_; }

  protected:
    void MarkDead() { *alive_ = false; }

  private:
    std::shared_ptr<bool> alive_;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), alive_(p ? p->AliveToken() : nullptr) {}
    T* get() const { return ptr_ && alive_ && *alive_ ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { *this = Ref(); }

  private:
    T* ptr_ = nullptr;
    std::shared_ptr<bool> alive_;
};
