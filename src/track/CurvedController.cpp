/*
 * Moves four bend values by the same rule, which Advance applies to a table of pointers built anew
 * each physics step. The current bend lives in the BendSettings component, while this object keeps
 * a step and a running flag for each value. onStart must find that component first, since
 * onPhysicsStep does nothing without it.
 */
#include "track/CurvedController.h"

#include "core/Modules.h"
#include "platform/base/random.h"
#include "platform/render/bend_settings.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"

void CurvedController::describe(tl::TypeBuilder<CurvedController>& type) {
    type.field("maxXBend", &CurvedController::maxXBend)
        .field("minXBend", &CurvedController::minXBend)
        .field("maxXBias", &CurvedController::maxXBias)
        .field("minXBias", &CurvedController::minXBias)
        .field("maxYBend", &CurvedController::maxYBend)
        .field("minYBend", &CurvedController::minYBend)
        .field("maxYBias", &CurvedController::maxYBias)
        .field("minYBias", &CurvedController::minYBias)
        .field("speedXBend", &CurvedController::speedXBend)
        .field("speedYBend", &CurvedController::speedYBend)
        .field("speedXBias", &CurvedController::speedXBias)
        .field("speedYBias", &CurvedController::speedYBias);
}

void CurvedController::onStart() {
    if (Modules::curvedWorld == 0) {
        gameObject().setActive(false);
        return;
    }
    myCurved = gameObject().getComponent<tl::BendSettings>();
}

void CurvedController::onPhysicsStep() {
    if (Modules::statusGame != StatusGame::play || !myCurved)
        return;
    tl::BendSettings& bend = *myCurved;
    // Each row gives the minimum before the maximum, as Drift declares them. The valueXBend group
    // holds the steps, not the bends.
    const Drift drifts[] = {
        {&bend.horizontalBend, minXBend, maxXBend, speedXBend, &mesRunXBend, &valueXBend},
        {&bend.verticalBend, minYBend, maxYBend, speedYBend, &mesRunYBend, &valueYBend},
        {&bend.horizontalBias, minXBias, maxXBias, speedXBias, &mesRunXBias, &valueXBias},
        {&bend.verticalBias, minYBias, maxYBias, speedYBias, &mesRunYBias, &valueYBias},
    };
    for (const Drift& drift : drifts)
        Advance(drift);
}

void CurvedController::Advance(const Drift& drift) {
    // Drawing takes a physics step of its own without movement. The game speed is multiplied in
    // here, so a later speed change affects only the next draw.
    if (!*drift.drifting) {
        *drift.step = tl::Random::range(drift.speed.x, drift.speed.y) * Modules::speedGame;
        *drift.drifting = true;
        return;
    }
    *drift.value += *drift.step;
    // At a maximum of 1, a value of 0.995 with step 0.01 is cut from 1.005 to 1. A new step that
    // points outwards is cut again and redrawn.
    if (*drift.value > drift.max) {
        *drift.value = drift.max;
        *drift.drifting = false;
    } else if (*drift.value < drift.min) {
        *drift.value = drift.min;
        *drift.drifting = false;
    }
}
