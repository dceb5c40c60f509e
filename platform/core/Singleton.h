#pragma once
// Find-or-create single instance of a manager component:
//
//   class AudioManager : public Singleton<AudioManager> { ... };
//   AudioManager::Instance()->Play("pop");
//
// The instance is looked up among the shown components of the loaded scenes; when there is
// none, a new object "<Type> (Singleton)" is made for it. The object belongs to its scene, so
// after a scene change the next access finds (or makes) the new scene's instance.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"

namespace singleton_detail {
inline std::string TypeName(const std::type_info& t) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> d(
        abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && d ? std::string(d.get()) : std::string(t.name());
}
}  // namespace singleton_detail

// What every Singleton shares: a generation that a process reset bumps, so an instance cached
// before the reset is looked up again, and the shutting-down test. The game shuts down when the
// application quits or when the running engine has sent its quit (its teardown has begun); a
// later engine in the same process is a new game and finds its singletons again.
struct SingletonState {
    static inline unsigned long generation = 0;
    static void ResetProcessState() { ++generation; }
    static bool ShuttingDown() {
        const Engine* engine = Engine::CurrentOrNull();
        return Application::isQuitting() || (engine && engine->quitting());
    }
};

template <class T>
class Singleton : public Component {
  public:
    static T* Instance() {
        if (SingletonState::ShuttingDown()) {
            Log::Warning("[Singleton] Instance '" + TypeName() +
                         "' already destroyed. Returning null.");
            return nullptr;
        }
        std::lock_guard<std::mutex> guard(m_Lock);
        Forget();
        if (!m_Instance) {
            Engine* engine = Engine::CurrentOrNull();
            if (!engine) {
                Log::Error("[Singleton] No engine running; '" + TypeName() + "' is not available");
                return nullptr;
            }
            if (T* found = engine->FindObjectOfType<T>()) {
                m_Instance = found;
            } else {
                SceneObject* obj = engine->CreateObject(TypeName() + " (Singleton)");
                m_Instance = obj->AddComponent<T>();
            }
        }
        return m_Instance.get();
    }

    // Without creating one: the cached or a found instance, else null.
    static T* Existing() {
        if (SingletonState::ShuttingDown()) return nullptr;
        std::lock_guard<std::mutex> guard(m_Lock);
        Forget();
        if (!m_Instance)
            if (Engine* e = Engine::CurrentOrNull()) m_Instance = e->FindObjectOfType<T>();
        return m_Instance.get();
    }

    static std::string TypeName() { return singleton_detail::TypeName(typeid(T)); }

  private:
    // An instance cached before a process reset, or one whose destroy is pending, is not ours.
    static void Forget() {
        if (m_Generation != SingletonState::generation) {
            m_Generation = SingletonState::generation;
            m_Instance.reset();
        }
        if (m_Instance && m_Instance->isDestroyPending()) m_Instance.reset();
    }

    static inline unsigned long m_Generation = 0;
    static inline std::mutex m_Lock;
    static inline Ref<T> m_Instance;
};
