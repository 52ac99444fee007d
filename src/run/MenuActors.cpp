#include "run/MenuActors.h"

#include <algorithm>

#include "platform/animation/clip_player.h"
#include "platform/scene/object.h"
#include "runner/HeroController.h"
#include "runner/SkisController.h"

namespace MenuActors {

tl::GameObject* FindByCode(const std::vector<ObjectRef>& templates, std::string_view code) {
    const auto found = std::find_if(templates.begin(), templates.end(),
                                    [code](const ObjectRef& t) { return t && CodeOf(*t) == code; });
    return found == templates.end() ? nullptr : found->get();
}

std::string_view CodeOf(const tl::GameObject& actorTemplate) {
    if (const auto* runner = actorTemplate.getComponent<HeroController>())
        return runner->idHero;
    if (const auto* board = actorTemplate.getComponent<SkisController>())
        return board->idSkis;
    return actorTemplate.name();
}

float CallAniMenu(tl::GameObject& actor, std::string_view clip, float speed, bool loop) {
    tl::ClipPlayer* player = actor.getComponentInChildren<tl::ClipPlayer>(true);
    if (!player || speed <= 0)
        return 0;
    tl::ClipState* state = player->clip(clip);
    if (!state)
        return 0;
    state->setSpeed(speed);
    state->setLoop(loop);
    if (!player->play(clip))
        return 0;
    return state->length() / speed;
}

}  // namespace MenuActors
