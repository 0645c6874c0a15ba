#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldLoader;
class Object;
class SceneObject;
class TypeBuilder;
} // namespace engine

namespace game {

class Power;
class PowerLoader;

// The cards of a power choice, as the powers controller offers them: a card made from the template
// under `choicesParent` for each power offered, the offer traced once it is complete, and every card
// closed and removed when the choice ends.
class PowerChoicePanel : public engine::Component {
public:
    // Cards are made under it; its layout places them.
    engine::Ref<engine::SceneObject> choicesParent;
    engine::Ref<PowerLoader> powerLoaderTemplate;

    void Awake() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder& t);

private:
    void BeginOffer();
    void MakeCard(Power& candidate);
    void TraceOffer();
    void CloseCards();
    std::vector<engine::SceneObject*> Cards() const;
    static void Validate(engine::Object& self, engine::FieldLoader& loader);

    std::size_t _firstCard = 0; // the first card of the offer being made
};

} // namespace game
