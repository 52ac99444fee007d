#pragma once
// How the main page finds the runner and hoverboard templates it shows on the menu and plays the
// run-in with:
//  - a runner or hoverboard template is known by its code: the runner's idHero, the board's
//    idSkis (its object name in the scene's character list when it carries neither);
//  - the runner's body code, which worn item models are fitted to, is its codeBody.

#include <string>
#include <string_view>
#include <vector>

#include "core/ModulesTypes.h"

namespace tl {
class GameObject;
}

namespace MenuActors {

inline constexpr std::string_view kDefaultCode = "001";

// The template of `templates` whose code is `code`; none when no template has it.
tl::GameObject* FindByCode(const std::vector<ObjectRef>& templates, std::string_view code);
std::string_view CodeOf(const tl::GameObject& actorTemplate);

}  // namespace MenuActors
