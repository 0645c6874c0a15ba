#pragma once

#include "engine/core/Component.h"

namespace engine {
class SpriteLibrary;
class TypeBuilder;
} // namespace engine

namespace game {

// Leaves the power cards' art in the world's sprite library when it is created, to be painted when
// first drawn (once in the process, whatever the number of worlds): the four card
// backgrounds ("card-new", "card-improvement", "card-evolution", "card-dash"), an icon and an
// evolution icon for every power ("icon-electric-bolt", "icon-thunder-shock", ...) and the two
// diamond markers ("diamond-improvement", "diamond-dash"). Drawn at the size they show on a
// 540 x 960 screen, so they stay crisp there.
class CardArt : public engine::Component {
public:
    static constexpr int kCardWidth = 480;
    static constexpr int kCardHeight = 210;
    static constexpr int kIconSize = 128;
    // The tutorial's hand pictures.
    static constexpr int kHandWidth = 120;
    static constexpr int kHandHeight = 200;
    static constexpr int kDiamondSize = 32;

    void Awake() override;

    static void AddPainters(engine::SpriteLibrary& library);
    static void Describe(engine::TypeBuilder& t);
};

} // namespace game
