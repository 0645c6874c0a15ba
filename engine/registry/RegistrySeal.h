#pragma once

#include <string_view>

namespace engine {

// Worlds on several threads read the type and settings registries at once, so they are filled
// before the first thread starts and stay as they are while one runs. Whoever starts threads holds
// a seal for as long as they run; a registration made while a seal is held is a fault in the
// program and is refused loudly: the process says what was registered and stops.
class RegistrySeal {
public:
    RegistrySeal();
    ~RegistrySeal();
    RegistrySeal(const RegistrySeal&) = delete;
    RegistrySeal& operator=(const RegistrySeal&) = delete;

    static bool Sealed();
    // Called by every registration (and taking one back) before it changes a registry.
    static void RefuseIfSealed(std::string_view what);
};

} // namespace engine
