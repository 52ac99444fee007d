/*
 * Finds an actor template by code with a linear scan; the code comes from the template's hero
 * component, else its board component, else its object name.
 */
#include "run/MenuActors.h"

#include <algorithm>

#include "platform/scene/object.h"
#include "runner/HeroController.h"
#include "runner/SkisController.h"

namespace MenuActors {

tl::GameObject* FindByCode(const std::vector<ObjectRef>& templates, std::string_view code) {
    // Empty references are skipped, and the first match wins when two templates share a code.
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

}  // namespace MenuActors
