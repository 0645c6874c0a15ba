/*
 * Holds one catalog pointer for the whole process, atomic because worlds may run on several
 * threads. The installed catalog must outlive its users.
 */
#include "engine/core/TypeCatalog.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<const TypeCatalog*>& installed() {
    static std::atomic<const TypeCatalog*> catalog{nullptr};
    return catalog;
}
} // namespace

const TypeCatalog* TypeCatalog::Installed() {
    return installed();
}

void TypeCatalog::Install(const TypeCatalog& catalog) {
    installed() = &catalog;
}

} // namespace engine
