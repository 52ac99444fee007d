#pragma once
// The missions dialog: a mission asks for a number of tokens of one kind in a single run, for a
// fixed reward. It shows the token's picture and count and the reward's picture and amount, the
// numbers as the record writes them ("x010").

#include <string>
#include <string_view>

#include "progression/GoalDialog.h"

class MissionsController : public GoalDialog {
  public:
    static constexpr std::string_view kTypeName = "MissionsController";
    static void describe(tl::TypeBuilder<MissionsController>& type);
    MissionsController();

    // ---- editor values --------------------------------------------------------------------
    ObjectRef iconRequire, iconResult, numRequire, numResult;

  protected:
    void SetValueContent(const std::string& record) override;
};
