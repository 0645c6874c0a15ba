/*
 * Builds changed copies of colours passed by value; an explicit 0 counts as a new channel value,
 * only an empty optional does not.
 */
#include "game/utility/ColorUtilities.h"

namespace game {

using Opt = std::optional<float>;

engine::Color ColorUtilities::Change(engine::Color color, Opt r, Opt g, Opt b, Opt a) {
    return engine::Color{r.value_or(color.r), g.value_or(color.g), b.value_or(color.b), a.value_or(color.a)};
}

engine::Color ColorUtilities::ChangeAlpha(engine::Color color, float a) {
    return engine::math::WithAlpha(color, a);
}

} // namespace game
