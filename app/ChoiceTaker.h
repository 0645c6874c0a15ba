#pragma once

#include "app/CardPolicy.h"

namespace engine {
class World;
}

namespace app {

// Answers each power choice of a run that no bot plays, by a card policy (--choose), on the frame
// after the cards appear, so that no run without a player stalls at a choice.
class ChoiceTaker {
public:
    ChoiceTaker(engine::World& world, CardPolicy policy);
    ~ChoiceTaker();
    ChoiceTaker(const ChoiceTaker&) = delete;
    ChoiceTaker& operator=(const ChoiceTaker&) = delete;

private:
    void OnTouchesSampled();

    engine::World& _world;
    CardPolicy _policy;
    bool _open = false;
};

} // namespace app
