/*
 * Holds the text and the word put before the level number, with calls to show and hide the label.
 * The number comes through a shared variable, so the component keeps no copy of it.
 */
#pragma once

#include <string>

#include "engine/assets/SharedVariable.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// The level label: a word and the level's number.
class UpdateLabelBehaviour : public engine::Component {
public:
    std::string prependLabel = "level";
    engine::Ref<engine::Text> label;
    engine::Ref<engine::SharedConstant<bool>> isToHideAtLevelEnd;
    engine::Ref<engine::SharedVariable<int>> levelPlaying;

    void ShowLabel();
    void HideLabel();

    static void Describe(engine::TypeBuilder& t);
};

} // namespace game
