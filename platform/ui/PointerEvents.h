#pragma once
// What the event system tells UI components about the primary pointer, and the small event type
// that buttons, dropdowns and input fields use for their hooks.
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Math.h"

class SceneObject;

// One pointer's state as an event handler sees it. Object pointers are valid during the call.
struct PointerEventData {
    Vector2 position{};                   // pixels, origin bottom-left
    Vector2 delta{};                      // movement since the previous frame, pixels
    Vector2 pressPosition{};              // where the press began
    SceneObject* pointerPress = nullptr;  // the object that took the press (down or click handler)
    SceneObject* pointerDrag = nullptr;   // the object that takes the drag
    SceneObject* pointerCurrentRaycast = nullptr;  // topmost hit under the pointer now
    bool dragging = false;
    bool eligibleForClick = false;
};

// Implemented by UI components; the event system calls the nearest one up the hierarchy from the
// topmost hit. A component may implement any mix of them.
class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

// Something that can be the event system's selected object (buttons, dropdowns, input fields).
// Pressing an interactable one selects it; pressing anything else clears the selection.
class ISelectHandler {
  public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    virtual bool IsInteractable() const { return true; }
};

// A UI piece that takes pointer hits over its rectangle: images, labels, invisible touch areas.
class IRaycastTarget {
  public:
    virtual ~IRaycastTarget() = default;
    virtual bool IsRaycastTarget() const = 0;
    // Faded out to nothing: the player cannot see it, so it takes no hits. A touch area, drawn
    // clear on purpose, is never faded out.
    virtual bool IsFadedOut() const { return false; }
};

// A list of listeners called in the order they were added. Listeners added or removed while the
// event runs take effect from the next call.
template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;
    // Returns a handle for RemoveListener.
    int AddListener(Listener fn) {
        listeners_.emplace_back(++lastHandle_, std::move(fn));
        return lastHandle_;
    }
    void RemoveListener(int handle) {
        std::erase_if(listeners_, [handle](const auto& l) { return l.first == handle; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    // A failing listener is logged and the others still run, so one broken hook cannot stop
    // what comes after the event (a run that never starts, a click that does half its work).
    void Invoke(Args... args) const {
        auto copy = listeners_;
        for (auto& [handle, fn] : copy) {
            if (!fn) continue;
            try {
                fn(args...);
            } catch (const std::exception& e) {
                Log::Error(std::string("Exception in an event listener: ") + e.what());
            } catch (...) {
                Log::Error("Exception in an event listener");
            }
        }
    }

  private:
    std::vector<std::pair<int, Listener>> listeners_;
    int lastHandle_ = 0;
};
