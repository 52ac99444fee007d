#pragma once
// Keeps the world bending during a run: each of the four numbers of the world-bending controller
// on the same object (horizontal and vertical bend and bias) wanders in a straight line at a
// randomly drawn step, faster as the game speeds up, until it meets a limit; then it draws a new
// step. Outside play the bend holds its shape. With the curved world switched off in the
// settings, the object is switched off when it starts and the world is drawn straight.

#include <array>
#include <string_view>

#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/type_registry.h"

namespace tl {
class BendSettings;
}

class CurvedController : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "CurvedController";
    static void describe(tl::TypeBuilder<CurvedController>& type);

    // ---- editor values --------------------------------------------------------------------
    float maxXBend = 0, minXBend = 0;
    float maxXBias = 0, minXBias = 0;
    float maxYBend = 0, minYBend = 0;
    float maxYBias = 0, minYBias = 0;
    // Range of the step per physics step at game speed 1.
    tl::Vec2 speedXBend{-0.01f, 0.01f}, speedYBend{-0.01f, 0.01f};
    tl::Vec2 speedXBias{-0.01f, 0.01f}, speedYBias{-0.01f, 0.01f};

    // ---- state ----------------------------------------------------------------------------
    tl::Handle<tl::BendSettings> myCurved;
    bool mesRunXBend = false, mesRunYBend = false, mesRunXBias = false, mesRunYBias = false;
    float valueXBend = 0, valueYBend = 0, valueXBias = 0, valueYBias = 0;

  protected:
    void onStart() override;
    void onPhysicsStep() override;

  private:
    // One drifting number: its value on the controller, limits, step range and state.
    struct Drift {
        float* value;
        float min, max;
        tl::Vec2 speed;
        bool* drifting;
        float* step;
    };
    static void Advance(const Drift& drift);
};
