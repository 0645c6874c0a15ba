#pragma once

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

#include <cxxabi.h>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace game {

namespace detail {
// The qualified name of T ("game::PlayerController"), as messages and object names show it.
template <class T> std::string FullTypeName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(typeid(T).name());
}
} // namespace detail

// The one T of the process, found in the scene or made on demand. Once the program quits or the
// singleton is destroyed, Instance answers none for the rest of the process.
template <class T> class Singleton : public engine::Component {
public:
    static T* Instance() {
        if (m_ShuttingDown) {
            engine::Log::Warning("[Singleton] Instance '" + detail::FullTypeName<T>() +
                                 "' already destroyed. Returning null.");
            return nullptr;
        }
        std::lock_guard<std::mutex> lock(m_Lock);
        engine::World* world = engine::World::Current();
        if (!m_Instance && world != nullptr) {
            m_Instance = world->FindObjectOfType<T>();
        }
        if (!m_Instance && world != nullptr) {
            engine::SceneObject* object = world->CreateObject(detail::FullTypeName<T>());
            m_Instance = object->AddComponent<T>();
            object->setName(detail::FullTypeName<T>() + " (Singleton)");
            object->setPersistent(true);
        }
        return m_Instance.get();
    }

    void Awake() override {
        engine::Application::OnQuitting().Add(this, [] { m_ShuttingDown = true; });
    }

    void OnDestroy() override {
        engine::Application::OnQuitting().Remove(this);
        m_ShuttingDown = true;
    }

protected:
    inline static bool m_ShuttingDown = false;
    inline static std::mutex m_Lock;
    inline static engine::Ref<T> m_Instance;
};

} // namespace game
