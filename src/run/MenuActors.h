#pragma once
// What the main page asks of the runner, its hoverboard and the chaser while it shows them on the
// menu and plays the run-in. The runner, hoverboard and chaser components come with their own
// work; until they exist the page works on what the models carry:
//  - a runner or hoverboard template is known by its code, which is its object name in the
//    scene's character list;
//  - menu clips play on the model's ClipPlayer; the clip names below are what the runner's and
//    chaser's clip fields hold for the models of the game;
//  - the runner's body code, which worn item models are fitted to, is the runner's default "N01".

#include <string>
#include <string_view>
#include <vector>

#include "core/ModulesTypes.h"

namespace tl {
class GameObject;
}

namespace MenuActors {

inline constexpr std::string_view kDefaultCode = "001";
inline constexpr std::string_view kDefaultBodyCode = "N01";
inline constexpr std::string_view aniActionMenu = "actionMenu";
inline constexpr std::string_view aniOhNoMenu = "ohNoMenu";
inline constexpr std::string_view aniIdleStart = "idleStart";
inline constexpr std::string_view aniRun = "run";

// The template of `templates` whose code is `code`; none when no template has it.
const tl::GameObject* FindByCode(const std::vector<ObjectRef>& templates, std::string_view code);
std::string_view CodeOf(const tl::GameObject& actorTemplate);
std::string BodyCodeOf(const tl::GameObject& runner);

// Plays `clip` on the actor's clip player at `speed`; returns its length divided by the speed,
// 0 when nothing was played.
float CallAniMenu(tl::GameObject& actor, std::string_view clip, float speed, bool loop);

}  // namespace MenuActors
