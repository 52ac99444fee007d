#pragma once
// Simple 2D bodies for UI panels that stack: a body falls under gravity (reference units per
// second squared) plus the forces pushed on it, and comes to rest on the boxes below it. Boxes
// meet only boxes of the same parent (the container), so each container is a world of its own.
// Bodies do not rotate; a collider without a body (or a kinematic body) does not move and is a
// floor or a wall. Content fields:
//   UiBody2D:         gravityScale (1), mass (1), linearDrag (0: none, per second), kinematic
//   UiBoxCollider2D:  size (0, 0: the rectangle's size), offset (from the rectangle's centre)

#include <string_view>

#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

namespace tl {

class UiBody2D : public Component {
  public:
    static constexpr std::string_view kTypeName = "UiBody2D";
    static void describe(TypeBuilder<UiBody2D>& type);

    // ---- editor values --------------------------------------------------------------------
    float gravityScale = 1;
    float mass = 1;
    float linearDrag = 0;
    bool kinematic = false;

    // ---- operations -----------------------------------------------------------------------
    // A force for the next physics step (mass x units / s^2).
    void addForce(Vec2 force) { force_ = force_ + force; }
    Vec2 velocity() const { return velocity_; }
    void setVelocity(Vec2 velocity) { velocity_ = velocity; }

    // ---- used by the step -----------------------------------------------------------------
    Vec2 takeForce() {
        const Vec2 f = force_;
        force_ = {};
        return f;
    }

  private:
    Vec2 velocity_;
    Vec2 force_;
};

class UiBoxCollider2D : public Component {
  public:
    static constexpr std::string_view kTypeName = "UiBoxCollider2D";
    static void describe(TypeBuilder<UiBoxCollider2D>& type);

    // ---- editor values --------------------------------------------------------------------
    Vec2 size;
    Vec2 offset;

  protected:
    // The world's UI keeps the enabled colliders, so its step need not search the canvases.
    void onEnable() override;
    void onDisable() override;
};

// Standard gravity; the canvas's units are its pixels, so falling alone is slow and the game
// pushes its panels down.
inline constexpr float kUiGravity = -9.81f;

}  // namespace tl
