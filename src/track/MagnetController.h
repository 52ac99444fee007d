#pragma once
// Pulls coins in. The magnet power-up's magnet (on its worn model) pulls every coin around it to
// itself; the sneakers' and the hoverboard's magnets (on the runner's shoes and boards) only
// gather the coins of the runner's lane it has jumped over, and only while no stronger magnet is
// on. A pulled coin gets a MoveToMagnet that flies it in and counts it.

#include <string_view>

#include "core/ModulesTypes.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

// What pulls the coins.
enum class TypeMagnet : int {
    magnet = 0,
    sneaker = 1,
    hoverboard = 2,
};

class MagnetController : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "MagnetController";
    static void describe(tl::TypeBuilder<MagnetController>& type);

    // ---- editor values --------------------------------------------------------------------
    float radiusMagnet = 10.0f;
    // Handed to the pulled coins: distance per physics step, and how near counts as arrived.
    float speedMove = 0.1f;
    float radiusEnd = 0.1f;
    TypeMagnet typeMagnet = TypeMagnet::magnet;

    // ---- state ----------------------------------------------------------------------------
    float oldTime = 0;  // game time of the last search

    // ---- operations -----------------------------------------------------------------------
    // Starts pulling `coinSet` towards `objectFollow`.
    void SetupCoins(tl::GameObject& coinSet, tl::GameObject& objectFollow) const;
    // This magnet pulls now (a weaker one gives way to a stronger power-up).
    bool Works() const;

  protected:
    void onPhysicsStep() override;

  private:
    void Search();
};
