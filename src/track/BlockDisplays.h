#pragma once
// What a block's displays and substitutes are asked each time the block is reused: a barrier
// decides whether it stands (BarrierController), a collectible whether it shows
// (ItemInformation). Collectibles are looked up by their type's name, so this code does not
// depend on how they are built.

#include <string_view>

namespace tl {
class Component;
class GameObject;
}  // namespace tl

namespace BlockDisplays {

inline constexpr std::string_view kItemType = "ItemInformation";
inline constexpr std::string_view kDecide = "CallStart";

// The collectible record on the object itself, or none.
tl::Component* FindItem(const tl::GameObject& object);
bool IsBarrier(const tl::GameObject& object);
// Asks the barrier, otherwise the collectible, to decide; false when it is neither.
bool Decide(tl::GameObject& display);
// Shows a substitute of a barrier or collectible that gave way and lets it decide in turn: as a
// barrier, else as a collectible, else each of its children that is a collectible is shown and
// asked (a child that is not is left as it is).
void ShowSubstitute(tl::GameObject& other);

}  // namespace BlockDisplays
