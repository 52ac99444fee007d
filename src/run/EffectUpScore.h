#pragma once
// A number that counts up to its new value on a text, swelling in size and colour for the first
// half of the count and settling back for the second. A count of fewer than two steps still
// counts (its colour and size change in one step) rather than dividing by zero.

#include <string_view>

#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/type_registry.h"

namespace tl {
class Text;
}  // namespace tl

class EffectUpScore : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "EffectUpScore";
    static void describe(tl::TypeBuilder<EffectUpScore>& type);

    // ---- editor values --------------------------------------------------------------------
    int timeEffect = 10;  // physics steps of the count
    int runTime = 0;
    int timeHalfEffect = 5;
    tl::Color colorEffect{1, 0.92f, 0.016f, 1};
    int addSizeFont = 5;
    tl::Handle<tl::Text> myText;

    // ---- state ----------------------------------------------------------------------------
    bool mesEffect = false;
    tl::Color oldColor{1, 1, 1, 1};
    float oldSize = 20;
    float stepScore = 0;
    tl::Color stepColor{1, 1, 1, 1};
    float stepSize = 0;
    bool runUp = true;
    float scoreNew = 0;
    float scoreRun = 0;

    // ---- operations -----------------------------------------------------------------------
    // Counts the text up from 0 to `score`.
    void StartEffect(float score);

  protected:
    void onStart() override;
    void onPhysicsStep() override;

  private:
    void Show(float score) const;
};
