#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class SceneObject;
class Text;
class TypeBuilder;
} // namespace engine

namespace game {

// Writes the level's figures into an end panel as it is shown: time, kills, XP, the damage each
// power dealt and each kind of enemy dealt, the powers held as icons with their levels, and, when
// the level ended the run, the run's figures beside the best run. On the lose panel the subtitle
// says what killed the player.
class EndPanelFigures : public engine::Component {
public:
    engine::Ref<engine::Text> subtitle;
    engine::Ref<engine::Text> figures;
    engine::Ref<engine::Text> runFigures;
    engine::Ref<engine::SceneObject> powersRow;
    engine::Ref<engine::Image> badgeTemplate;
    // The subtitle when nothing more fitting is known.
    std::string defaultSubtitle;

    // Bound to the panel's activation, before it shows.
    void Fill();

    static void Describe(engine::TypeBuilder& t);

    // "1:05", "42 s".
    static std::string Duration(double seconds);

private:
    void FillPowers();
    void ClearBadges();

    std::vector<engine::Ref<engine::SceneObject>> _badges;
};

} // namespace game
