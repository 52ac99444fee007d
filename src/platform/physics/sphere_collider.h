#pragma once
// A sphere collider: a sphere of `radius` around `center` in its object's local frame; the
// largest axis of the object's world scale scales the radius.

#include <string_view>

#include "platform/physics/collider.h"

namespace tl {

template <class Owner>
class TypeBuilder;

class SphereCollider : public Collider {
  public:
    static constexpr std::string_view kTypeName = "SphereCollider";
    static void describe(TypeBuilder<SphereCollider>& type);

    // ---- shape ----------------------------------------------------------------------------
    Vec3 center() const { return center_; }
    float radius() const { return radius_; }
    void setCenter(Vec3 center);
    // A negative radius is taken as its magnitude.
    void setRadius(float radius);

  protected:
    void computeWorldShape(const Transform& placement, WorldShape& shape) const override;

  private:
    Vec3 center_{};
    float radius_ = 0.5f;
};

}  // namespace tl
