#pragma once
// A group over a UI subtree, for fades and modal pages. Content fields:
//   alpha          0..1, multiplies the opacity of everything below (1); animation clips drive
//                  it as the field "alpha" of "UiGroup", and the object's position and scale
//                  through its transform
//   interactable   controls below take touches (true)
//   blocksTouches  the subtree can be touched at all (true); false lets touches pass through

#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

namespace tl {

class UiGroup : public Component {
  public:
    static constexpr std::string_view kTypeName = "UiGroup";
    static void describe(TypeBuilder<UiGroup>& type);

    // ---- editor values --------------------------------------------------------------------
    float alpha = 1;
    bool interactable = true;
    bool blocksTouches = true;
};

}  // namespace tl
