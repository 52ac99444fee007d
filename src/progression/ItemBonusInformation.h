#pragma once
// A mystery-box reward template's description: its name and text row in the prize tables
// (otherNameItemBonus, otherInfoItemBonus) and the range its amount is drawn from.

#include <string_view>

#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

class ItemBonusInformation : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "ItemBonusInformation";
    static void describe(tl::TypeBuilder<ItemBonusInformation>& type);

    // ---- editor values --------------------------------------------------------------------
    int codeItem = 0;  // not read by the box page
    int indexInfo = 0;
    tl::Vec2 valueItem{0, 0};  // lowest and highest amount
};
