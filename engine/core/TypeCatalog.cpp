/*
 * Keeps a pointer to the installed catalog without owning it, so the catalog must outlive its use.
 */
#include "engine/core/TypeCatalog.h"

namespace engine {

namespace {
const TypeCatalog*& installed() {
    static const TypeCatalog* catalog = nullptr;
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
