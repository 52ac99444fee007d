#pragma once
// What a block's displays and substitutes are asked each time the block is reused: a barrier
// decides whether it stands (BarrierController), a collectible whether it shows
// (ItemInformation). A display or substitute that is neither (a row of coins, a prop holding
// collectibles) passes the question on to its collectible children.

namespace tl {
class GameObject;
}  // namespace tl

class ItemInformation;

namespace BlockDisplays {

// The collectible record on the object itself, or none.
ItemInformation* FindItem(const tl::GameObject& object);
bool IsBarrier(const tl::GameObject& object);
// Asks the barrier, otherwise the collectible, to decide; otherwise each child that is a
// collectible is shown and asked (a child that is not is left as it is).
void Decide(tl::GameObject& display);
// Shows a substitute of a barrier or collectible that gave way and lets it decide in turn.
void ShowSubstitute(tl::GameObject& other);
// The rule barriers and collectibles share: nothing during the guide; in play always; on the
// menu, in the run-in and in the balloon scene only beyond the take-off distance (`front` is
// the forward coordinate where the object begins); in the bonus effect on the bonus road, or
// beyond the take-off distance; never otherwise.
bool MayStandAt(float front);

}  // namespace BlockDisplays
