#pragma once
// A number label that counts up from 0 to its target over `duration` seconds of game time, as
// the pages after a run show the score and the coins.

#include <string_view>

#include "core/ModulesTypes.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

class CountUpText : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "CountUpText";
    static void describe(tl::TypeBuilder<CountUpText>& type);

    // ---- editor values --------------------------------------------------------------------
    float duration = 1.0f;

    // ---- operations -----------------------------------------------------------------------
    void CountTo(long long target);
    // Counts `label` up to `value`, or shows it at once when the label does not count.
    static void CountOn(const ObjectRef& label, long long value);
    long long target() const { return target_; }

  protected:
    void onFrame() override;

  private:
    void Show(long long value);

    long long target_ = 0;
    float elapsed_ = 0;
    bool counting_ = false;
};
