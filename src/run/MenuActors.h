#pragma once
// What the main page asks of the runner, its hoverboard and the chaser while it shows them on the
// menu and plays the run-in:
//  - a runner or hoverboard template is known by its code: the runner's idHero, the board's
//    idSkis (its object name in the scene's character list when it carries neither);
//  - the chaser's component comes with its own work; until then its menu clips play on its
//    ClipPlayer by the names below;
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
inline constexpr std::string_view aniIdleStart = "idleStart";
inline constexpr std::string_view aniRun = "run";

// The template of `templates` whose code is `code`; none when no template has it.
tl::GameObject* FindByCode(const std::vector<ObjectRef>& templates, std::string_view code);
std::string_view CodeOf(const tl::GameObject& actorTemplate);

// Plays `clip` on the actor's clip player at `speed`; returns its length divided by the speed,
// 0 when nothing was played.
float CallAniMenu(tl::GameObject& actor, std::string_view clip, float speed, bool loop);

}  // namespace MenuActors
