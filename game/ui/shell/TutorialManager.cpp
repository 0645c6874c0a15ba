/*
 * Plays a hint as a looping slide show. Show rewinds the hint and draws its first picture, Update
 * counts down the time that picture has left and calls NextPicture when it runs out, and Hide
 * switches the image off, which also stops the count. The position in the loop lives in the
 * TutorialType, so managers that share one hint also share its position.
 */
#include "game/ui/shell/TutorialManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/registry/TypeBuilder.h"

namespace game {

void TutorialManager::NextPicture() {
    // Not tested for null here: Show and Update both return early without a tutorialType.
    tutorialType->GetSprite(tempSprite, tempTimeFrame, tutorialDescription);
    if (engine::Image* picture = image.get()) {
        picture->sprite = tempSprite;
        picture->color = tutorialColor;
    }
    if (engine::Text* label = tutorialTextUI.get()) {
        label->text = tutorialDescription;
        label->color = tutorialColor;
    }
    SetTextShown(isToShowTutorialText && isToShowTutorialText->Value());
}

void TutorialManager::SetTextShown(bool shown) {
    if (!tutorialTextUI) {
        return;
    }
    // The label's parent is switched, not the label, so everything else under that parent appears
    // and disappears with it.
    if (engine::Transform* parent = tutorialTextUI->transform().parent()) {
        parent->gameObject().SetActive(shown);
    }
}

void TutorialManager::Show() {
    if (!tutorialType) {
        return;
    }
    // Must come before NextPicture, which steps before it reads: from -1 it lands on picture 0.
    tutorialType->Reset();
    NextPicture();
    if (image) {
        image->gameObject().SetActive(true);
    }
    if (engine::Trace::Enabled()) {
        engine::Trace::Emit("panel", {{"panel", "Tutorial " + tutorialType->name()}, {"shown", true}});
    }
}

void TutorialManager::Hide() {
    // Read before the image is switched off, so hiding an already hidden hint emits no trace.
    const bool wasShown = image && image->gameObject().activeSelf();
    if (image) {
        image->gameObject().SetActive(false);
    }
    SetTextShown(false);
    if (wasShown && tutorialType && engine::Trace::Enabled()) {
        engine::Trace::Emit("panel", {{"panel", "Tutorial " + tutorialType->name()}, {"shown", false}});
    }
}

void TutorialManager::Update() {
    // Its own flag: a hidden parent does not stop the animation.
    if (!image || !image->gameObject().activeSelf() || !tutorialType) {
        return;
    }
    // At speed 2 a picture of 0.5 s lasts 0.25 s; at 0 it stays up.
    const float speed = speedMultiplier ? speedMultiplier->Value() : 1.0f;
    tempTimeFrame -= engine::Time::deltaTime() * speed;
    if (tempTimeFrame <= 0.0f) {
        // The new time replaces the remainder, so an overshoot is dropped and a frame advances by
        // one picture at most.
        NextPicture();
    }
}

void TutorialManager::Describe(engine::TypeBuilder& t) {
    t.Field("tutorialColor", &TutorialManager::tutorialColor);
    t.Field("speedMultiplier", &TutorialManager::speedMultiplier);
    t.Field("isToShowTutorialText", &TutorialManager::isToShowTutorialText);
    t.Field("tutorialType", &TutorialManager::tutorialType);
    t.Field("image", &TutorialManager::image);
    t.Field("tutorialTextUI", &TutorialManager::tutorialTextUI);
    t.Operation("Show", &TutorialManager::Show);
    t.Operation("Hide", &TutorialManager::Hide);
}

} // namespace game
