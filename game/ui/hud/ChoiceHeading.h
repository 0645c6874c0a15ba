#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldLoader;
class Object;
class Text;
class TypeBuilder;
} // namespace engine

namespace game {

// The line over the power cards. The first choice of a level comes from the XP every level starts
// with, so it is no level-up and says so; every later one celebrates the level gained.
class ChoiceHeading : public engine::Component {
public:
    engine::Ref<engine::Text> label;
    std::string firstChoiceText;
    std::string levelUpText;

    void Awake() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder& t);
    static void Validate(engine::Object& self, engine::FieldLoader& loader);

private:
    void ChoiceOpened();
};

} // namespace game
