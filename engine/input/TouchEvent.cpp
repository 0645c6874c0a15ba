/*
 * Gives touch event kinds their lower-case names.
 */
#include "engine/input/TouchEvent.h"

#include "engine/registry/EnumNames.h"

// The timeline parser matches these spellings and ToJson writes them, so changing one changes
// which timeline files are accepted.
template <> struct engine::EnumNames<engine::TouchEvent::Kind> {
    static constexpr std::pair<engine::TouchEvent::Kind, std::string_view> values[] = {
        {engine::TouchEvent::Kind::Press, "press"},
        {engine::TouchEvent::Kind::Move, "move"},
        {engine::TouchEvent::Kind::Release, "release"},
        {engine::TouchEvent::Kind::Cancel, "cancel"},
    };
};

namespace engine {

const char* ToString(TouchEvent::Kind kind) {
    return EnumName(kind);
}

} // namespace engine
