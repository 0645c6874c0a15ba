#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/hud/PowerCardKind.h"

namespace engine {
class FieldLoader;
class Image;
class Object;
class RectTransform;
class SceneObject;
class Text;
class TypeBuilder;
} // namespace engine

namespace game {

class Power;

// One card of a level-up offer. The powers controller makes it and calls Setup with the offered
// power template; the card shows a new power, an improvement (with a diamond per improvement level
// the choice reaches), the evolution, or an additional dash, with the numbers the pick changes
// ("Chain 3 -> 4 enemies") or, for a new power, the ones it starts with. The card's button calls
// SelectChoice.
class PowerLoader : public engine::Component {
public:
    engine::Ref<Power> currentPowerLoaded;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> descriptionText;
    // Names the kind of offer in a word or two, next to the corner badge that shows it. Optional.
    engine::Ref<engine::Text> kindText;
    engine::Ref<engine::Image> bgImage;
    engine::Ref<engine::Image> powerIcon;
    engine::Ref<engine::RectTransform> diamondParent;
    // Sprite names.
    std::string additionalDashBG;
    std::string newPowerBG;
    std::string powerImprovementBG;
    std::string powerEvolutioBG;
    // Templates of the markers; each carries a RectTransform.
    engine::Ref<engine::SceneObject> improvementDiamondTemplate;
    engine::Ref<engine::SceneObject> dashDiamondTemplate;
    std::vector<engine::Ref<engine::RectTransform>> diamondsList;

    void Setup(Power& power);
    // Applies the choice to the player and ends the offer. Bound to the card's button.
    void SelectChoice();

    // The case Setup met, for the trace and the bot.
    PowerCardKind kind() const { return _kind; }
    // The offer has ended: the card takes no choice any more.
    void Close() { _closed = true; }
    bool isClosed() const { return _closed; }

    static void Describe(engine::TypeBuilder& t);
    // Content check: the labels, images, marker parent, sprites and marker templates a card fills.
    static void Validate(engine::Object& self, engine::FieldLoader& loader);

private:
    void CreateDiamonds(int count, bool isImprovementDiamond);
    void Show(const std::string& title, const std::string* description, const std::string* background,
              const std::string& icon);
    void ShowKind(const std::string& word);

    PowerCardKind _kind = PowerCardKind::Unchanged;
    bool _closed = false;
};

} // namespace game
