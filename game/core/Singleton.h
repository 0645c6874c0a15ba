#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include <cxxabi.h>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/core/WorldRef.h"
#include "engine/core/WorldValue.h"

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

// The one T of the world, found in the scene or made on demand. Once the program quits or the
// singleton is destroyed, Instance answers none for the rest of the world's life.
template <class T> class Singleton : public engine::Component {
public:
    static T* Instance() {
        if (m_ShuttingDown) {
            engine::Log::Warning("[Singleton] Instance '" + detail::FullTypeName<T>() +
                                 "' already destroyed. Returning null.");
            return nullptr;
        }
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
    inline static engine::WorldValue<bool> m_ShuttingDown{false};
    inline static engine::WorldRef<T> m_Instance;
};

} // namespace game
