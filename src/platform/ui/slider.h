#pragma once
// A horizontal slider drawn as a track, a fill up to the value and a round handle. Content
// fields:
//   value, minValue (0), maxValue (1), wholeNumbers (false: any value between)
//   onValueChanged  bindings called with the new value as their argument (unless they give one)
//   interactable, trackColor, fillColor, handleColor

#include <string_view>
#include <vector>

#include "platform/scene/type_registry.h"
#include "platform/ui/ui_binding.h"
#include "platform/ui/ui_control.h"
#include "platform/ui/ui_drawable.h"

namespace tl {

class Slider : public UiControl, public UiDrawable {
  public:
    static constexpr std::string_view kTypeName = "Slider";
    static void describe(TypeBuilder<Slider>& type);

    // ---- editor values --------------------------------------------------------------------
    float value = 0;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    std::vector<UiBinding> onValueChanged;
    Color trackColor{0.25f, 0.25f, 0.3f, 1};
    Color fillColor{0.3f, 0.65f, 1, 1};
    Color handleColor{1, 1, 1, 1};

    // ---- operations -----------------------------------------------------------------------
    // Clamps (and rounds for whole numbers); calls the bindings when the value changed.
    void setValue(float value);
    void setValueWithoutNotify(float value);
    // Where the value sits between min and max, 0..1.
    float normalizedValue() const;

    // ---- touches and drawing --------------------------------------------------------------
    void pointerDown(const UiRect& rect, Vec2 screen) override;
    void pointerDrag(const UiRect& rect, Vec2 screen) override;
    void draw(UiDrawContext& context, const UiRect& rect) override;
    void refreshLook(bool usable) override { usable_ = usable; }

  private:
    float constrained(float v) const;
    void follow(const UiRect& rect, Vec2 screen);
    bool usable_ = true;
};

}  // namespace tl
