#pragma once
// A decoration that fires a trigger of a state-machine animator at random intervals, while it,
// its parent and the run screen are all shown.

#include <string>
#include <string_view>

#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/type_registry.h"

namespace tl {
class StateAnimator;
}

class CallAniRandom : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "CallAniRandom";
    static void describe(tl::TypeBuilder<CallAniRandom>& type);

    // ---- editor values --------------------------------------------------------------------
    tl::Handle<tl::StateAnimator> myAnimator;
    std::string nameTrigger = "TriPlay";
    tl::Vec2 timeRandom{1.0f, 5.0f};  // range of the random delay, seconds

    void CallAnimation();

  protected:
    void onStart() override;

  private:
    void ScheduleNext();
};
