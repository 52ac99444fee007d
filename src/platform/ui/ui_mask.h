#pragma once
// Clips what its object's children draw, and where they can be touched, to its rectangle (as a
// scroll list clips its content): a row that folds hides what lies below its edge.

#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

namespace tl {

class UiMask : public Component {
  public:
    static constexpr std::string_view kTypeName = "UiMask";
};

}  // namespace tl
