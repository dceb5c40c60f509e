#pragma once
// Timed routines: C++20 coroutines run by the engine on behalf of a component.
//
//   Routine Blink() { for (;;) { Flip(); co_await WaitForSeconds(0.5f); } }
//   StartCoroutine(Blink());
//
// A routine runs at once up to its first wait, then resumes in the frame phase for scheduled
// calls and routines. It ends when it returns, when its object is hidden or destroyed, or on
// StopAllCoroutines. Member-function routines are safe; a lambda coroutine must not capture
// by reference anything that dies before it.
#if __has_include(<coroutine>)
#include <coroutine>
namespace coro = std;
#else
// The browser build's C++ library (Emscripten's) still keeps coroutines under experimental/,
// with the same names; clang compiles either.
#include <experimental/coroutine>
namespace coro = std::experimental;
#endif
#include <exception>
#include <functional>
#include <memory>

class Component;

class Routine {
  public:
    enum class Wait { None, Scaled, Realtime, NextFrame, Until, Child };
    struct promise_type {
        Wait wait = Wait::None;
        double wakeAt = 0;
        std::function<bool()> until;
        std::shared_ptr<bool> childDone;
        std::shared_ptr<bool> done = std::make_shared<bool>(false);
        std::exception_ptr error;
        Component* owner = nullptr;
        long lastResumedFrame = -1;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle Release() {
        Handle h = h_;
        h_ = {};
        return h;
    }
    bool valid() const { return static_cast<bool>(h_); }

    // co_await on another routine: starts it on the same component and resumes when it ends.
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle parent);
    void await_resume() const noexcept {}

  private:
    Handle h_;
};

// Handle returned by StartCoroutine, for StopCoroutine; reads done once the routine ended.
struct Coroutine {
    unsigned long id = 0;
    std::shared_ptr<bool> done;
    bool isDone() const { return !done || *done; }
};

struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// One frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { h.promise().wait = Routine::Wait::NextFrame; }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = Routine::Wait::Until;
        h.promise().until = std::move(predicate);
    }
    void await_resume() const noexcept {}
};
