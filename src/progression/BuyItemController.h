#pragma once
// The label that shows how many of one single-use item the player owns ("Total: 3"), or, for
// the mystery box, that it is opened right after it is bought.

#include <string>
#include <string_view>

#include "core/ModulesTypes.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

class BuyItemController : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "BuyItemController";
    static void describe(tl::TypeBuilder<BuyItemController>& type);

    // ---- editor values --------------------------------------------------------------------
    int codeItem = 0;
    ObjectRef textTotal;

    // ---- operations -----------------------------------------------------------------------
    void LoadDataNow();
    // The total text of an item code in the current language, and its font.
    static std::string TotalText(int codeItem);
    static void ShowTotal(const ObjectRef& label, int codeItem);
};
