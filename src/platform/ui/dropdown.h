#pragma once
// A choice among texts: shows the chosen option; a tap opens the list below it, a tap on an
// option chooses it, a tap anywhere else closes the list. Content fields:
//   options ["Low", "High"], value (index, 0), interactable
//   onValueChanged  bindings called with the new index (unless they give an argument)
//   font, fontSize, textColor, backgroundColor, listColor, itemHeight (reference units, 40)

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/type_registry.h"
#include "platform/ui/ui_binding.h"
#include "platform/ui/ui_control.h"
#include "platform/ui/ui_drawable.h"
#include "platform/ui/ui_text_block.h"
#include "platform/ui/ui_text_fields.h"

namespace tl {

class Dropdown : public UiControl, public UiDrawable, public UiTextFields {
  public:
    static constexpr std::string_view kTypeName = "Dropdown";
    static void describe(TypeBuilder<Dropdown>& type);

    // ---- editor values --------------------------------------------------------------------
    std::vector<std::string> options;
    int value = 0;
    std::vector<UiBinding> onValueChanged;
    Color backgroundColor{1, 1, 1, 1};
    Color listColor{0.95f, 0.95f, 0.97f, 1};
    float itemHeight = 40;

    // ---- operations -----------------------------------------------------------------------
    // Chooses an option by index (out of range: ignored); calls the bindings when it changed.
    void setValue(int index);
    bool isOpen() const { return open_; }

    // ---- touches and drawing --------------------------------------------------------------
    void pointerDown(const UiRect& rect, Vec2 screen) override;
    void click() override;
    bool capturesAllPresses() const override { return open_; }
    void draw(UiDrawContext& context, const UiRect& rect) override;
    // The open list, drawn over everything else of its canvas.
    void drawList(UiDrawContext& context, const UiRect& rect);
    void refreshLook(bool usable) override;

  private:
    bool open_ = false;
    bool closedByPress_ = false;
    bool usable_ = true;
    UiTextBlock caption_;
    std::vector<UiTextBlock> rows_;
};

}  // namespace tl
