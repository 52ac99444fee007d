#pragma once
// The challenge dialog: a challenge asks for the letters of a word, in order, in a single run,
// for a reward drawn from a range at every run. It shows the word.

#include <string>
#include <string_view>

#include "progression/GoalDialog.h"

class ChallengeController : public GoalDialog {
  public:
    static constexpr std::string_view kTypeName = "ChallengeController";
    static void describe(tl::TypeBuilder<ChallengeController>& type);
    ChallengeController();

    // ---- editor values --------------------------------------------------------------------
    ObjectRef textValueText;

  protected:
    void SetValueContent(const std::string& record) override;
};
