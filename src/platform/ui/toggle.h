#pragma once
// An on/off box with a check mark, at the left of its rectangle (a label is a child Text).
// Content fields:
//   isOn (false), interactable, boxColor, checkColor
//   onValueChanged  bindings called with "true" or "false" (unless they give an argument)

#include <string_view>
#include <vector>

#include "platform/scene/type_registry.h"
#include "platform/ui/ui_binding.h"
#include "platform/ui/ui_control.h"
#include "platform/ui/ui_drawable.h"

namespace tl {

class Toggle : public UiControl, public UiDrawable {
  public:
    static constexpr std::string_view kTypeName = "Toggle";
    static void describe(TypeBuilder<Toggle>& type);

    // ---- editor values --------------------------------------------------------------------
    bool isOn = false;
    std::vector<UiBinding> onValueChanged;
    Color boxColor{1, 1, 1, 1};
    Color checkColor{0.1f, 0.55f, 0.2f, 1};

    // ---- operations -----------------------------------------------------------------------
    // Calls the bindings when the state changed.
    void setOn(bool on);

    // ---- touches and drawing --------------------------------------------------------------
    void click() override;
    void draw(UiDrawContext& context, const UiRect& rect) override;
    void refreshLook(bool usable) override { usable_ = usable; }

  private:
    bool usable_ = true;
};

}  // namespace tl
