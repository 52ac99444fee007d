// Lane changes: the request from a gesture, its start, the step each frame, its end on the lane,
// and the replay of a gesture queued meanwhile.

#include "core/Modules.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "runner/CameraController.h"
#include "runner/HeroController.h"

// ---- the request ------------------------------------------------------------------------------

void HeroController::MoveLeft(bool checkMoreMove) {
    RequestLaneChange(true, checkMoreMove);
}

void HeroController::MoveRight(bool checkMoreMove) {
    RequestLaneChange(false, checkMoreMove);
}

void HeroController::RequestLaneChange(bool moveLeft, bool checkMoreMove) {
    if (Modules::statusGame != StatusGame::play)
        return;
    if (!doneBackHero || !doneMoveLeftRight) {
        if (checkMoreMove)
            addMoreMove = moveLeft ? kQueueLeft : kQueueRight;
        return;
    }
    // Past the edge lane the runner heads for the side wall, except where the move is refused.
    const bool inEdgeLane = moveLeft ? numberLaneOld < 0 : numberLaneOld > 0;
    if (inEdgeLane && (GuideRuns() || Modules::useBonus || InFlight()))
        return;
    AdvanceGuide(moveLeft ? kGuideLeft : kGuideRight);
    Modules::PlayAudioClipFree(Modules::audioSwipeMove, false);
    MoveHero(moveLeft);
    // A plain rise keeps its jump clip, a fall its fall clip.
    const bool plainRise = !doneJumpHero && !InFlight();
    if (!plainRise && !checkFalling)
        PlayLaneClip(moveLeft);
}

// ---- start, step and end ----------------------------------------------------------------------

void HeroController::MoveHero(bool moveLeft) {
    if (handleJumpSkisWall != 0) {
        numberLaneNew = numberLaneOld;
        const bool towardsWall =
            (moveLeft && handleJumpSkisWall == 1) || (!moveLeft && handleJumpSkisWall == 2);
        if (towardsWall)
            return;
    }
    ResetDown(false, false);
    speedMove = numSpeedAct * speedMoveLeftRight;
    if (CameraController* camera = CameraController::Main())
        camera->ResetTimeFollow();
    oldPointBefore = LanePoint(numberLaneOld);
    numberLaneNew = numberLaneOld + (moveLeft ? -1 : 1);
    sightCheckMove = numberLaneNew < numberLaneOld ? -1 : 1;
    doneMoveLeftRight = false;
    stopMoveLeftRight = false;
    mesStartMove = true;
    addMoreMove = kQueueNone;
}

void HeroController::RunMoveHero() {
    if (Modules::statusGame == StatusGame::flyScene ||
        Modules::statusGame == StatusGame::bonusEffect) {
        mesStartMove = false;
    }
    if (!mesStartMove || stopMoveLeftRight)
        return;
    tl::Transform& placement = transform();
    const tl::Vec3 target = LanePoint(numberLaneNew);
    const tl::Vec3 moved =
        tl::moveTowards(placement.position(), target, speedMove * world().time().deltaTime);
    placement.setPosition(moved);
    if ((target.x - moved.x) * static_cast<float>(sightCheckMove) <= 0)
        SetDoneMoveLeftRight();
}

void HeroController::SetDoneMoveLeftRight() {
    handleJumpSkisWall = 0;
    RemoveSpeedSlow();
    mesStartMove = false;
    doneMoveLeftRight = true;
    tl::Transform& placement = transform();
    const tl::Vec3 at = placement.position();
    placement.setPosition({static_cast<float>(numberLaneNew) * moveLeftRight, at.y, at.z});
    numberLaneOld = numberLaneNew;
    oldPointBefore = placement.position();
    SetFallingAfterAction(true, true);
    AutoControlLast();
}

// ---- the queue --------------------------------------------------------------------------------

void HeroController::AutoControlLast() {
    if (Modules::statusGame != StatusGame::play)
        return;
    // The gesture leaves the queue; one that is refused again goes back through its request.
    const int queued = addMoreMove;
    addMoreMove = kQueueNone;
    switch (queued) {
        case kQueueLeft:
            // A replayed lane change never runs past the edge lane.
            if (numberLaneOld != -1)
                MoveLeft(true);
            return;
        case kQueueRight:
            if (numberLaneOld != 1)
                MoveRight(true);
            return;
        case kQueueJump:
            MoveUp(true);
            return;
        case kQueueRoll:
            MoveDown(true);
            return;
        default:
            return;
    }
}
