/*
 * Exposes a barrier's collision settings to content and fills in the object to hide when content
 * names none.
 */
#include "track/BarrierInformation.h"

#include "platform/scene/field_traits.h"
#include "track/TrackEnumNames.h"

void BarrierInformation::describe(tl::TypeBuilder<BarrierInformation>& type) {
    type.field("supportSkis", &BarrierInformation::supportSkis)
        .field("typeBarrier", &BarrierInformation::typeBarrier)
        .field("typeFalling", &BarrierInformation::typeFalling)
        .field("isWallLeft", &BarrierInformation::isWallLeft)
        .field("isWallRight", &BarrierInformation::isWallRight)
        .field("neverDestroy", &BarrierInformation::neverDestroy)
        .field("parentBarrier", &BarrierInformation::parentBarrier);
}

void BarrierInformation::onCreate() {
    // Done at creation, so later readers of parentBarrier find an object whether or not content
    // set one.
    if (!parentBarrier)
        parentBarrier = &gameObject();
}
