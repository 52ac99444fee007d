#pragma once
// Stands in for the loading screen's resource holder for pictures: hands the power-up icons of
// the timer panels and the booster buttons' icons to the state block. Each is checked, so a
// missing sprite stops start-up with a content error rather than showing an empty panel.

namespace tl {

class World;

void handOverIcons(World& world);

}  // namespace tl
