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

#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ProcessState.h"
#include "platform/Ref.h"

namespace singleton_detail {
inline std::string TypeName(const std::type_info& t) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && d ? std::string(d.get()) : std::string(t.name());
}
}  // namespace singleton_detail

template <class T>
class Singleton : public Component {
public:
    static T* Instance() {
        Registration();
        if (m_ShuttingDown) {
            Log::Warning("[Singleton] Instance '" + TypeName() + "' already destroyed. Returning null.");
            return nullptr;
        }
        std::lock_guard<std::mutex> guard(m_Lock);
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
        Registration();
        if (m_ShuttingDown) return nullptr;
        std::lock_guard<std::mutex> guard(m_Lock);
        if (!m_Instance)
            if (Engine* e = Engine::CurrentOrNull()) m_Instance = e->FindObjectOfType<T>();
        return m_Instance.get();
    }

    static std::string TypeName() { return singleton_detail::TypeName(typeid(T)); }

    void OnApplicationQuit() override { m_ShuttingDown = true; }

private:
    static void Registration() {
        static const bool done = [] {
            ProcessState::Register("Singleton<" + TypeName() + ">", [] {
                m_ShuttingDown = false;
                m_Instance.reset();
            });
            Application::AddQuitHook("Singleton<" + TypeName() + ">", [] { m_ShuttingDown = true; });
            return true;
        }();
        (void)done;
    }

    static inline bool m_ShuttingDown = false;
    static inline std::mutex m_Lock;
    static inline Ref<T> m_Instance;
};
