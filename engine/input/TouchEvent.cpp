#include "engine/input/TouchEvent.h"

namespace engine {

const char* ToString(TouchEvent::Kind kind) {
    switch (kind) {
    case TouchEvent::Kind::Press:
        return "press";
    case TouchEvent::Kind::Move:
        return "move";
    case TouchEvent::Kind::Release:
        return "release";
    case TouchEvent::Kind::Cancel:
        return "cancel";
    }
    return "?";
}

} // namespace engine
