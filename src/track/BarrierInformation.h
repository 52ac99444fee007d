#pragma once
// How a barrier treats the runner: the collision kind, how the runner falls when it crashes into
// it, whether a hoverboard may ride along it, whether it is a side wall of the track, and which
// object disappears when it is cleared. The runner's collision handling reads these; the barrier
// itself only describes.

#include <string_view>

#include "core/ModulesTypes.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

// The collision kind of a barrier.
enum class TypeBarrier : int {
    normal = 0,      // a face hit is a crash, its top can be landed on
    alwaysFall = 1,  // every touch is a crash (overhead bars, the front of a driving tram)
    neverFall = 2,   // never crashes from the front: ramps the runner runs up
    slowSpeed = 3,   // a touch is a stumble
};

// How a run is lost.
enum class TypeFalling : int {
    front = 0,
    back = 1,
    backScene = 2,
    policeCatch = 3,
};

class BarrierInformation : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "BarrierInformation";
    static void describe(tl::TypeBuilder<BarrierInformation>& type);

    // ---- editor values --------------------------------------------------------------------
    bool supportSkis = false;
    TypeBarrier typeBarrier = TypeBarrier::normal;
    TypeFalling typeFalling = TypeFalling::back;
    bool isWallLeft = false;
    bool isWallRight = false;
    // Kept by the clearing sweeps, and ground for the runner's ground search.
    bool neverDestroy = false;
    // Hidden when the barrier is cleared; the barrier's own object when none is set.
    ObjectRef parentBarrier;

  protected:
    void onCreate() override;
};
