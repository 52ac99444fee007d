#pragma once
// Starting a named clip the way the runner and the chaser both do: from its beginning, at a base
// speed scaled and raised (and capped, unless the cap is -1), or for the menu at a plain speed.

#include <optional>
#include <string_view>

namespace tl {
class ClipPlayer;
}  // namespace tl

namespace ClipStart {

// False, playing nothing, when there is no player or it lacks the clip.
bool FromStart(tl::ClipPlayer* player, std::string_view clip, bool loop, float baseSpeed,
               float speedMore, float speedAdd, float maxSpeed);

// The clip's length at `speed`; 0 when nothing was played. The wrap mode is left as it is
// without `loop`.
float ForMenu(tl::ClipPlayer* player, std::string_view clip, float speed, std::optional<bool> loop);

}  // namespace ClipStart
