#include "engine/registry/RegistrySeal.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {

namespace {
std::atomic<int>& seals() {
    static std::atomic<int> count{0};
    return count;
}
} // namespace

RegistrySeal::RegistrySeal() {
    seals().fetch_add(1);
}

RegistrySeal::~RegistrySeal() {
    seals().fetch_sub(1);
}

bool RegistrySeal::Sealed() {
    return seals().load() > 0;
}

void RegistrySeal::RefuseIfSealed(std::string_view what) {
    if (!Sealed()) {
        return;
    }
    // Straight to standard error: the log's listeners belong to one thread, and a registry
    // changed under running worlds would fail later and far from here.
    const std::string line(what);
    std::fprintf(stderr,
                 "slingdash: late registration refused: %s (the registries are sealed while "
                 "worlds run on threads; register before the first one starts)\n",
                 line.c_str());
    std::fflush(stderr);
    std::abort();
}

} // namespace engine
