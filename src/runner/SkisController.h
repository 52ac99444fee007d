#pragma once
// A hoverboard model's catalogue entry: its identity, price, description row and sale badge,
// read by the hoverboard shop.

#include <string>
#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

class SkisController : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "SkisController";
    static void describe(tl::TypeBuilder<SkisController>& type);

    // ---- editor values --------------------------------------------------------------------
    std::string idSkis = "001";
    float costSkis = 10000;
    // Row of the board's description in the heroInfoHoverboard text table.
    int noteSkis = 0;
    std::string iconSale;  // sprite name; "" for none
};
