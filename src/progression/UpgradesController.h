#pragma once
// The row of one upgrade: its current price and its level bar (level / maxLevelItem).

#include <string_view>

#include "core/ModulesTypes.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

class UpgradesController : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "UpgradesController";
    static void describe(tl::TypeBuilder<UpgradesController>& type);

    // ---- editor values --------------------------------------------------------------------
    int codeItem = 0;
    ObjectRef progressBox;  // the level bar: an Image filled to the level
    ObjectRef textCost, textNote;
    float maxCost = 256000;

    // ---- operations -----------------------------------------------------------------------
    void LoadDataNow();
    // The upgrade's level (0 for a code the shop does not know) and the price of the next one.
    int Level() const;
    int CurrentCost() const;

  protected:
    void onStart() override;
};
