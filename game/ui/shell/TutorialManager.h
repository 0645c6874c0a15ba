/*
 * Declares the player for hint animations, with its authored references next to the working values
 * that NextPicture refills for each picture.
 */
#pragma once

#include <string>

#include "engine/assets/SharedVariable.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/shell/TutorialType.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// Shows a hint animation on an image with its text and steps through its pictures.
class TutorialManager : public engine::Component {
public:
    engine::Color tutorialColor{1.0f, 1.0f, 1.0f, 1.0f};
    // Unassigned counts as a speed of 1.
    engine::Ref<engine::SharedVariable<float>> speedMultiplier;
    // Unassigned counts as false, so the text stays hidden.
    engine::Ref<engine::SharedVariable<bool>> isToShowTutorialText;
    engine::Ref<TutorialType> tutorialType;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> tutorialTextUI;
    std::string tutorialDescription;
    // Seconds the current picture has left; Update lowers it and NextPicture sets it again.
    float tempTimeFrame = 0.0f;
    std::string tempSprite;

    void Update() override;
    void Show();
    void Hide();

    static void Describe(engine::TypeBuilder& t);

private:
    void NextPicture();
    void SetTextShown(bool shown);
};

} // namespace game
