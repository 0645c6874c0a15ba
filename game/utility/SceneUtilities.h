#pragma once

#include <optional>

#include "game/utility/CameraUtilities.h"
#include "game/utility/ColorUtilities.h"
#include "game/utility/ComponentUtilities.h"
#include "game/utility/HierarchyUtilities.h"
#include "game/utility/PhysicsUtilities.h"
#include "game/utility/RandomUtilities.h"
#include "game/utility/RectUtilities.h"
#include "game/utility/StoreUtilities.h"
#include "game/utility/TextUtilities.h"
#include "game/utility/TransformUtilities.h"
#include "game/utility/VectorUtilities.h"

namespace game {

// Small stateless helpers for scenes and features, one topic to a class and all of them reached
// under this one name: transforms, hierarchies, vectors, angles, colours, rectangles, random values,
// layers, the camera, the stored settings, text and components.
class SceneUtilities : public TransformUtilities,
                       public HierarchyUtilities,
                       public VectorUtilities,
                       public ColorUtilities,
                       public RectUtilities,
                       public RandomUtilities,
                       public PhysicsUtilities,
                       public CameraUtilities,
                       public StoreUtilities,
                       public TextUtilities,
                       public ComponentUtilities {
public:
    using Opt = std::optional<float>;
};

} // namespace game
