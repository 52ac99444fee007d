#pragma once
// The look of a button that can be switched off (the in-run pause button): interactable with
// its enabled colours, or not interactable with its disabled colours. Text and icon are
// optional.

#include <string_view>

#include "core/ModulesTypes.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

class ButtonStatus : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "ButtonStatus";
    static void describe(tl::TypeBuilder<ButtonStatus>& type);

    // ---- editor values --------------------------------------------------------------------
    ObjectRef myBackground;  // an Image
    ObjectRef myText;        // a Text
    ObjectRef myIcon;        // an Image
    tl::Color enableColorBackground{1, 1, 1, 1};
    tl::Color disableColorBackground{0.6f, 0.6f, 0.6f, 1};
    tl::Color enableColorText{1, 1, 1, 1};
    tl::Color disableColorText{0.75f, 0.75f, 0.75f, 1};

    // ---- operations -----------------------------------------------------------------------
    void Enable() { Apply(true); }
    void Disable() { Apply(false); }

  private:
    void Apply(bool enabled);
};
