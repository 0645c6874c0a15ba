#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// Structured game events ("spawn", "damage", ...) for the headless trace, replays and tests.
// Costs one branch when nobody listens, so game code may emit from hot paths:
//   if (Trace::Enabled()) Trace::Emit("damage", {{"target", name}, {"amount", 5}});
class Trace {
public:
    using Sink = std::function<void(const std::string& event, const nlohmann::json& fields)>;

    static bool Enabled() { return static_cast<bool>(sink()); }
    static void Emit(const std::string& event, const nlohmann::json& fields);
    // Replaces the sink; an empty function turns tracing off.
    static void SetSink(Sink sink);

private:
    static Sink& sink();
};

} // namespace engine
