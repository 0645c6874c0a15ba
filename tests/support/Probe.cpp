/*
 * Keeps one process-wide journal that probes write to, and registers the probe type with its
 * authored fields.
 */
#include "tests/support/Probe.h"

#include <algorithm>

#include "engine/registry/TypeRegistry.h"

namespace test {

std::vector<std::string>& Journal::Lines() {
    static std::vector<std::string> lines;
    return lines;
}

std::vector<std::string> Journal::Only(std::initializer_list<std::string_view> events) {
    std::vector<std::string> kept;
    for (const std::string& line : Lines()) {
        // The event starts after the first colon: "Door:Awake" gives "Awake". Without a colon,
        // npos + 1 wraps to 0 and the whole line is compared.
        const std::string_view event = std::string_view(line).substr(line.find(':') + 1);
        if (std::find(events.begin(), events.end(), event) != events.end()) {
            kept.push_back(line);
        }
    }
    return kept;
}

std::size_t Journal::Count(std::string_view line) {
    return static_cast<std::size_t>(std::count(Lines().begin(), Lines().end(), line));
}

void Probe::Describe(engine::TypeBuilder& t) {
    t.Field("value", &Probe::value);
    t.Field("other", &Probe::other);
}

void Probe::Register() {
    engine::TypeRegistry::Instance().Register<Probe>("TestProbe");
}

} // namespace test
