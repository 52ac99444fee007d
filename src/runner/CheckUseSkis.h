#pragma once
// The spare hoverboard on the runner's back: shown while no board is mounted and one is in
// stock, so the player sees a double tap would mount one.

#include <string_view>

#include "core/ModulesTypes.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

class CheckUseSkis : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "CheckUseSkis";
    static void describe(tl::TypeBuilder<CheckUseSkis>& type);

    ObjectRef boneControllSkis;  // the bone a mounted board hangs on
    ObjectRef meshShowSkis;      // the spare board's model

  protected:
    void onPhysicsStep() override;
};
