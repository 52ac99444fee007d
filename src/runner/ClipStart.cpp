/*
 * Looks the clip up, sets speed and wrap on its state, then plays it; a missing player, name or
 * clip ends the call early.
 */
#include "runner/ClipStart.h"

#include "platform/animation/clip_player.h"

namespace ClipStart {

bool FromStart(tl::ClipPlayer* player, std::string_view clip, bool loop, float baseSpeed,
               float speedMore, float speedAdd, float maxSpeed) {
    tl::ClipState* state = player && !clip.empty() ? player->clip(clip) : nullptr;
    if (!state)
        return false;
    float speed = baseSpeed * speedMore + speedAdd;
    // Base 0.75, factor 1 and addition 0.5 give 1.25, which a cap of 1 cuts to 1.
    if (maxSpeed != -1 && speed > maxSpeed)
        speed = maxSpeed;
    state->setSpeed(speed);
    state->setTime(0);
    state->setLoop(loop);
    player->play(clip);
    return true;
}

float ForMenu(tl::ClipPlayer* player, std::string_view clip, float speed,
              std::optional<bool> loop) {
    tl::ClipState* state = player && !clip.empty() ? player->clip(clip) : nullptr;
    if (!state)
        return 0;
    state->setSpeed(speed);
    if (loop)
        state->setLoop(*loop);
    if (!player->play(clip) || speed <= 0)
        return 0;
    return state->length() / speed;
}

}  // namespace ClipStart
