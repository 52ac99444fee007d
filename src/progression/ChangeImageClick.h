#pragma once
// A button of the runner page's lists: it knows the code of its entry, sends it to the page by
// the page's operation name when pressed, and lights up (the entry shown) or dims.

#include <string>
#include <string_view>

#include "core/ModulesTypes.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

class ChangeImageClick : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "ChangeImageClick";
    static void describe(tl::TypeBuilder<ChangeImageClick>& type);

    // ---- editor values --------------------------------------------------------------------
    std::string codeObject;
    std::string spriteFrontButton;  // the look when lit
    tl::Color colorFontButton{1, 1, 1, 1};
    std::string spriteOriginButton;  // the look when dimmed
    tl::Color colorOriginButton{1, 1, 1, 1};
    // The object whose components get the operation (the page), and the entry's thumbnail
    // (a 3D model shown through the button, on the night layer while dimmed).
    ObjectRef target;
    ObjectRef thumbnail;

    // ---- operations -----------------------------------------------------------------------
    void ButtonClick(std::string_view nameFunction);
    void OpenImageFront();
    void CloseImageFront();

  private:
    void Light(bool lit);
};
