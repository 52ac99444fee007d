#pragma once
// A coin being pulled by a magnet: taken off its block, it flies to the magnet a fixed distance
// each physics step, and on arrival it is eaten (one coin counted, its effect shown). The pull is
// undone when the magnet is gone or the run is over.

#include <string_view>

#include "core/ModulesTypes.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

class MoveToMagnet : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "MoveToMagnet";
    static void describe(tl::TypeBuilder<MoveToMagnet>& type);

    // ---- state ----------------------------------------------------------------------------
    ObjectRef myMagnet;
    float speedMove = 0.1f;  // distance per physics step
    float radiusEnd = 0.1f;  // arrival distance
    ObjectRef oldParent;

    // ---- operations -----------------------------------------------------------------------
    // Detaches the coin from its block and switches its collider off.
    void Begin(tl::GameObject& magnet, float speed, float arrival);
    // Puts the coin back under its block, hidden and out of the run, and ends the pull.
    void UndoPull();

  protected:
    void onPhysicsStep() override;

  private:
    void SetCollidersEnabled(bool enabled) const;
};
