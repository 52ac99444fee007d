#pragma once
// Scene content for the physics layer: gravity and the pairs of layers that never collide.
// Applied to the world's PhysicsWorld when the component becomes active; layer names it names
// are added to the world's layer table.

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.h"
#include "platform/scene/component.h"

namespace tl {

template <class Owner>
class TypeBuilder;

struct LayerPair {
    std::string first;
    std::string second;
    static void describe(TypeBuilder<LayerPair>& type);
};

class PhysicsSettings : public Component {
  public:
    static constexpr std::string_view kTypeName = "PhysicsSettings";
    static void describe(TypeBuilder<PhysicsSettings>& type);

    Vec3 gravity{0, -9.81f, 0};
    std::vector<LayerPair> ignoreCollisions;

  protected:
    void onEnable() override;
};

}  // namespace tl
