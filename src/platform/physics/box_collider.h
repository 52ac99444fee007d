#pragma once
// A box collider: a box of `size` around `center`, both in its object's local frame, so the
// object's world scale sizes it (a unit box centred on its object by default). A rotated object
// gets the axis-aligned box around its turned box.

#include <string_view>

#include "platform/physics/collider.h"

namespace tl {

template <class Owner>
class TypeBuilder;

class BoxCollider : public Collider {
  public:
    static constexpr std::string_view kTypeName = "BoxCollider";
    static void describe(TypeBuilder<BoxCollider>& type);

    // ---- shape ----------------------------------------------------------------------------
    Vec3 center() const { return center_; }
    Vec3 size() const { return size_; }
    void setCenter(Vec3 center);
    // Negative extents are taken as their magnitude.
    void setSize(Vec3 size);

  protected:
    void computeWorldShape(const Transform& placement, WorldShape& shape) const override;

  private:
    Vec3 center_{};
    Vec3 size_{1, 1, 1};
};

}  // namespace tl
