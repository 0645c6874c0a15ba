#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// Structured game events ("spawn", "damage", ...) for the headless trace, replays and tests.
// Costs one branch when nobody listens, so game code may emit from hot paths:
//   if (Trace::Enabled()) Trace::Emit("damage", {{"target", name}, {"amount", 5}});
// Detail events (timers, stuns, variables, ...) are written only when the detail level is on, and
// their fields are only built then; adding one is one line:
//   Trace::Detail("stunStart", [&] { return nlohmann::json{{"target", name}, {"stun", id}}; });
// Every event, detail or not, is listed in docs/trace.md. The sink and the detail level belong to
// the thread that sets them.
class Trace {
public:
    using Sink = std::function<void(const std::string& event, const nlohmann::json& fields)>;

    static bool Enabled() { return static_cast<bool>(sink()); }
    static void Emit(const std::string& event, const nlohmann::json& fields);
    // Replaces the sink; an empty function turns tracing off.
    static void SetSink(Sink sink);

    static bool DetailEnabled() { return detail() && Enabled(); }
    static void SetDetail(bool on) { detail() = on; }
    template <class MakeFields> static void Detail(const std::string& event, MakeFields&& makeFields) {
        if (DetailEnabled()) {
            Emit(event, makeFields());
        }
    }

private:
    static Sink& sink();
    static bool& detail();
};

} // namespace engine
