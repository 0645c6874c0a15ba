#pragma once

#include "game/powers/Power.h"

namespace game {

// One more dash charge when taken, at each improvement and at the evolution: improvementsCount + 2
// charges over its life. Its card is laid out as a dash card (isAdditionalDash).
class AdditionalDash : public Power {
public:
    void UpgradePower() override;
    std::vector<CardFigure> Figures() const override;
    std::vector<CardFigure> FiguresAfterUpgrade() const override;
    void OnAddPower() override;

    static void Describe(engine::TypeBuilder& t);

private:
    void AddDash();
};

} // namespace game
