#pragma once
// A one-line text field: a tap gives it the keyboard; typed text is added up to the character
// limit, backspace removes the last character, Enter (or a tap elsewhere) ends the edit and
// calls the bindings with the text. What is typed is shown as typed (no mark-up). Content fields:
//   text, placeholder, characterLimit (characters, 0: none), interactable
//   onEndEdit  bindings called with the text (unless they give an argument)
//   font, fontSize, textColor, placeholderColor, backgroundColor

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

class TextInput : public UiControl, public UiDrawable, public UiTextFields {
  public:
    static constexpr std::string_view kTypeName = "TextInput";
    static void describe(TypeBuilder<TextInput>& type);

    // ---- editor values --------------------------------------------------------------------
    std::string text;
    std::string placeholder;
    int characterLimit = 0;
    std::vector<UiBinding> onEndEdit;
    Color placeholderColor{0.55f, 0.55f, 0.6f, 1};
    Color backgroundColor{1, 1, 1, 1};

    // ---- state ----------------------------------------------------------------------------
    bool editing() const { return editing_; }

    // ---- touches, keyboard and drawing ----------------------------------------------------
    void click() override;
    bool takesKeyboard() const override { return editing_; }
    bool keyboard(std::string_view typed, std::span<const Key> keys) override;
    void focusLost() override;
    void draw(UiDrawContext& context, const UiRect& rect) override;
    void refreshLook(bool usable) override;

  private:
    void type(std::string_view typed);
    bool editing_ = false;
    bool usable_ = true;
    UiTextBlock shown_;
};

}  // namespace tl
