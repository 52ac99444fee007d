#pragma once
// A button. Content fields:
//   onClick       [{"target": PATH, "operation": NAME, "argument": TEXT}], called in order
//   interactable  (true)
//   normalColor, pressedColor, disabledColor   tints of the object's own Image or Text
// Its look is the Image (and Text children) content gives it.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/scene/type_registry.h"
#include "platform/ui/ui_binding.h"
#include "platform/ui/ui_control.h"

namespace tl {

class UiGraphic;

class Button : public UiControl {
  public:
    static constexpr std::string_view kTypeName = "Button";
    static void describe(TypeBuilder<Button>& type);

    // ---- editor values --------------------------------------------------------------------
    std::vector<UiBinding> onClick;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // ---- state ----------------------------------------------------------------------------
    bool pressed() const { return pressed_; }

    // ---- touches --------------------------------------------------------------------------
    void pointerDown(const UiRect& rect, Vec2 screen) override;
    void pointerDrag(const UiRect& rect, Vec2 screen) override;
    void pointerUp(const UiRect& rect, Vec2 screen, bool over) override;
    // Calls the bindings when interactable.
    void click() override;
    void refreshLook(bool usable) override;

  private:
    bool pressed_ = false;
    // The graphics of the object the tint goes to, while its component list is the same.
    std::vector<UiGraphic*> graphics_;
    std::uint64_t graphicsStamp_ = 0;
};

}  // namespace tl
