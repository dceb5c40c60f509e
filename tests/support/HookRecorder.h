/*
 * Hook overrides append to a single function-static list, so calls from different recorders stay
 * in the order they happened. Since that list outlives engines and tests, empty it with Take() or
 * Calls().clear() before a sequence to be checked, or earlier entries turn up in it.
 */
#pragma once
// A component that writes down every engine hook it receives as "<id>.<hook>", for tests of
// the engine's call order.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

class HookRecorder : public Component {
  public:
    static std::vector<std::string>& Calls() {
        static std::vector<std::string> calls;
        return calls;
    }
    // Calls() returns a reference, but plain auto makes a copy of it, so clearing the list leaves
    // the result intact.
    static std::vector<std::string> Take() {
        auto out = Calls();
        Calls().clear();
        return out;
    }

    std::string id;
    explicit HookRecorder(std::string name = "r") : id(std::move(name)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnTriggerEnter(Collider& other) override { Note("Enter:" + other.gameObject().name); }
    void OnTriggerExit(Collider& other) override { Note("Exit:" + other.gameObject().name); }

  private:
    void Note(const std::string& hook) { Calls().push_back(id + "." + hook); }
};
