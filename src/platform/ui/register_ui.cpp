/*
 * Adds the UI component types to the shared ComponentRegistry in one call, which has to run before
 * content that names them is loaded.
 */
#include "platform/ui/register_ui.h"

#include "platform/scene/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/text_input.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_body_2d.h"
#include "platform/ui/ui_group.h"
#include "platform/ui/ui_layout_group.h"
#include "platform/ui/ui_mask.h"
#include "platform/ui/ui_rect.h"

namespace tl {

void registerUiComponents() {
    ComponentRegistry& registry = ComponentRegistry::instance();
    registry.add<Canvas>();
    registry.add<UiRect>();
    registry.add<UiGroup>();
    registry.add<UiLayoutGroup>();
    registry.add<UiMask>();
    registry.add<Text>();
    // Content knows this type as "Image", its kTypeName, not by the class name; tl::Image is the
    // pixel picture.
    registry.add<UiImage>();
    registry.add<Button>();
    registry.add<Slider>();
    registry.add<Toggle>();
    registry.add<Dropdown>();
    registry.add<TextInput>();
    registry.add<ScrollList>();
    registry.add<UiBody2D>();
    // This type has no header of its own name above; it comes in with one of those listed.
    registry.add<UiBoxCollider2D>();
}

}  // namespace tl
