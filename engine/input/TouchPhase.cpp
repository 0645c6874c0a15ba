/*
 * Turns a touch phase into its name through EnumNames.
 */
#include "engine/input/TouchPhase.h"

namespace engine {

const char* ToString(TouchPhase phase) {
    return EnumName(phase);
}

} // namespace engine
