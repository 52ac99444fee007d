#pragma once
// Where a worn item model (shoes, magnet, jetpack, hoverboard, ...) sits on each runner: one
// record per runner naming the bone it hangs from and its placement there. The records are set
// on the item's template in content; attaching the item is Modules::SetModelUseItem.

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

// The item's placement on one runner.
struct SetupItemBody {
    static void describe(tl::TypeBuilder<SetupItemBody>& type);

    std::string codeBody;
    std::string nameBoneAdd;
    tl::Vec3 localPoint{};
    tl::Vec3 localAngle{};  // Euler degrees
    tl::Vec3 localScale{1, 1, 1};
};

class ItemAddHero : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "ItemAddHero";
    static void describe(tl::TypeBuilder<ItemAddHero>& type);

    // ---- editor values --------------------------------------------------------------------
    std::vector<SetupItemBody> setupItem;

    // The first record for the runner `codeBody`, or none.
    const SetupItemBody* FindSetup(std::string_view codeBody) const;
};
