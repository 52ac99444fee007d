/*
 * Lays a trail of coins and power-ups ahead of a flying runner and hands out pooled effects. Each
 * physics step in play, RunTrail looks at the coin laid last: an inactive one starts a trail, one
 * that has come near enough lets LayNextCoin add another, and that in turn may offer items or
 * change lane. Pieces are reused by finding inactive ones in the lists, so a piece's active flag
 * doubles as its free mark. ResetAllItems returns them when the flight is over.
 */
#include "track/HighItemsController.h"

#include <cmath>

#include "core/Modules.h"
#include "platform/base/random.h"
#include "platform/base/rounding.h"
#include "platform/render/particle_emitter.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "track/ItemInformation.h"
#include "track/PlayParticle.h"
#include "track/TerrainController.h"

namespace {

// Lanes lie this far apart; a lane change passes through one coin half way.
constexpr float kLaneWidth = 5.0f;

bool FlyingHigh() {
    return Modules::useJumper || Modules::useRocket || Modules::useCable;
}

// An empty reference does not count as hidden, so callers that pick hidden pieces may dereference
// them.
bool Hidden(const ObjectRef& piece) {
    return piece && !piece->activeSelf();
}

}  // namespace

void HighItemsController::describe(tl::TypeBuilder<HighItemsController>& type) {
    using H = HighItemsController;
    type.field("heighItems", &H::heighItems)
        .field("farMaxItems", &H::farMaxItems)
        .field("rangeChange", &H::rangeChange)
        .field("percentItems", &H::percentItems)
        .field("listCoins", &H::listCoins)
        .field("listItems", &H::listItems)
        .field("listParCoins", &H::listParCoins)
        .field("listParEatCoins", &H::listParEatCoins)
        .field("listParEatItems", &H::listParEatItems)
        .field("lockAllItem", &H::lockAllItem)
        .field("oldIndexCoins", &H::oldIndexCoins)
        .field("runCoinLane", &H::runCoinLane)
        .field("totalCoinLane", &H::totalCoinLane)
        .field("indexLane", &H::indexLane)
        .field("oldLane", &H::oldLane)
        .field("distance", &H::distance);
    type.operation("ResetAllItems", &H::ResetAllItems);
}

HighItemsController* HighItemsController::Instance() {
    const tl::GameObject* pool = Modules::poolOthers.get();
    return pool ? pool->getComponent<HighItemsController>() : nullptr;
}

// ---- effects ------------------------------------------------------------------------------------

void HighItemsController::PlayEffectEatCoins(tl::Vec3 point) {
    PlayFreeEffect(listParEatCoins, point);
}

void HighItemsController::PlayEffectEatItems(tl::Vec3 point) {
    PlayFreeEffect(listParEatItems, point);
}

// Takes the first effect that is not playing; empty references and objects without a PlayParticle
// are skipped. When none is free, nothing is shown and no running effect is cut short.
void HighItemsController::PlayFreeEffect(const std::vector<ObjectRef>& pool, tl::Vec3 point) {
    for (const ObjectRef& effect : pool) {
        PlayParticle* particle = effect ? effect->getComponent<PlayParticle>() : nullptr;
        if (!particle || particle->IsPlay())
            continue;
        effect->transform().setPosition(point);
        particle->Play(true);
        return;
    }
}

void HighItemsController::PlayEffectCoin(tl::GameObject& coin) {
    for (const ObjectRef& effect : listParCoins) {
        auto* particles = effect ? effect->getComponent<tl::ParticleEmitter>() : nullptr;
        if (!particles || particles->isPlaying())
            continue;
        // The effect becomes a child of the coin, so it moves with the coin, and it stays there
        // until it is reused for another.
        effect->setParent(&coin, false);
        effect->transform().setLocalPosition({0, 0, 0});
        effect->setActive(true);
        particles->Play();
        return;
    }
}

void HighItemsController::ResetAllItems() {
    for (const auto* list : {&listCoins, &listItems}) {
        for (const ObjectRef& piece : *list) {
            if (!piece)
                continue;
            if (auto* item = piece->getComponent<ItemInformation>())
                item->ResetItem();
            piece->setActive(false);
            // Back from the block it hung on, so a retired block carries no sky coins away.
            piece->setParent(&gameObject(), true);
        }
    }
}

// ---- the sky trail ------------------------------------------------------------------------------

void HighItemsController::onPhysicsStep() {
    if (Modules::statusGame == StatusGame::play)
        RunTrail();
}

void HighItemsController::RunTrail() {
    if (!FlyingHigh()) {
        // lockAllItem makes the reset happen once after a flight instead of on each step on the
        // ground. The next flight clears it.
        if (!lockAllItem) {
            ResetAllItems();
            lockAllItem = true;
        }
        return;
    }
    lockAllItem = false;
    if (listCoins.empty())
        return;
    // oldIndexCoins is also a content field, so it may not fit the list; coin 0 is then taken as
    // the last one.
    if (oldIndexCoins < 0 || oldIndexCoins >= static_cast<int>(listCoins.size()))
        oldIndexCoins = 0;
    tl::GameObject* last = listCoins[static_cast<size_t>(oldIndexCoins)].get();
    if (!last)
        return;
    if (!last->activeSelf()) {
        StartTrail(*last);
        return;
    }
    // Coins are laid at farMaxItems, so with 50 and a distance of 5 the next one waits until the
    // last has come to z = 45 or nearer.
    if (last->transform().position().z > farMaxItems - distance)
        return;
    LayNextCoin();
}

void HighItemsController::StartTrail(tl::GameObject& first) {
    // Without a block nothing is changed, and the next physics step tries again.
    tl::GameObject* block = LastPlacedBlock();
    if (!block)
        return;
    Lay(first, kLaneWidth * static_cast<float>(indexLane), *block);
    // The coin just laid counts as the first of its lane.
    runCoinLane = 1;
    totalCoinLane = DrawCoinsInLane();
}

void HighItemsController::LayNextCoin() {
    tl::GameObject* block = LastPlacedBlock();
    if (!block)
        return;
    for (size_t i = 0; i < listCoins.size(); ++i) {
        if (!Hidden(listCoins[i]))
            continue;
        // In a lane change one of the two lanes is the middle, 0, so half the side lane's x is the
        // point between them: from lane 0 to 1, or from 1 to 0, it is 2.5. Setting oldLane
        // afterwards puts the following coin fully in the new lane.
        const float x =
            oldLane == indexLane
                ? kLaneWidth * static_cast<float>(indexLane)
                : 0.5f * kLaneWidth * static_cast<float>(indexLane != 0 ? indexLane : oldLane);
        oldLane = indexLane;
        Lay(*listCoins[i], x, *block);
        oldIndexCoins = static_cast<int>(i);
        ++runCoinLane;
        // With rangeChange.x at 15, half is 7.5 and the offer comes when the count reaches 8. The
        // count passes that number once per lane, so there is one offer.
        if (runCoinLane == tl::roundToInt(0.5 * rangeChange.x))
            OfferItems();
        if (runCoinLane >= totalCoinLane)
            ChangeLane();
        return;
    }
}

void HighItemsController::OfferItems() {
    const bool superJump = Modules::useJumper;
    // The draw is from 0 to 99, so a percentItems of 5 lets 0 to 4 through. A super jump gets its
    // items whatever is drawn.
    if (tl::Random::range(0, 100) >= percentItems && !superJump)
        return;
    std::vector<size_t> candidates;
    for (size_t i = 0; i < listItems.size(); ++i) {
        if (!Hidden(listItems[i]))
            continue;
        const auto* item = listItems[i]->getComponent<ItemInformation>();
        const bool flight = item && (item->typeItem == TypeItems::jetpack ||
                                     item->typeItem == TypeItems::hoverbike);
        // The jetpack and hoverbike are offered only during a super jump, not while the rocket or
        // cable is in use.
        if (flight && !superJump)
            continue;
        candidates.push_back(i);
    }
    const bool two = superJump || tl::Random::range(0, 2) == 1;
    std::vector<int> lanes;
    if (two) {
        // Two items need two different free pieces; with only one, nothing is laid rather than
        // falling back to a single item.
        if (candidates.size() < 2)
            return;
        // The items take the two lanes the coins are not in: coins in lane -1 leave 0 and 1.
        lanes = indexLane == -1  ? std::vector<int>{0, 1}
                : indexLane == 1 ? std::vector<int>{0, -1}
                                 : std::vector<int>{-1, 1};
    } else {
        if (candidates.empty())
            return;
        lanes = {indexLane != 0 ? 0 : (tl::Random::range(0, 2) == 0 ? 1 : -1)};
    }
    tl::GameObject* block = LastPlacedBlock();
    if (!block)
        return;
    for (const int lane : lanes) {
        const auto drawn =
            static_cast<size_t>(tl::Random::range(0, static_cast<int>(candidates.size())));
        Lay(*listItems[candidates[drawn]], kLaneWidth * static_cast<float>(lane), *block);
        // Removing the drawn index stops the same piece from being laid in both lanes.
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(drawn));
    }
}

// Moves go between the middle and a side, never from side to side, which the half-way position in
// LayNextCoin relies on.
void HighItemsController::ChangeLane() {
    oldLane = indexLane;
    if (indexLane != 0) {
        indexLane = 0;
    } else {
        indexLane = tl::Random::range(0, 2) == 0 ? 1 : -1;
    }
    runCoinLane = 1;
    totalCoinLane = DrawCoinsInLane();
}

void HighItemsController::Lay(tl::GameObject& piece, float x, tl::GameObject& block) const {
    // The order matters: CallStart reads the piece's world z and may switch the piece off, so the
    // position must be set before it and activation must not follow it.
    piece.setActive(true);
    piece.transform().setPosition({x, heighItems, farMaxItems});
    if (auto* item = piece.getComponent<ItemInformation>())
        item->CallStart();
    piece.setParent(&block, true);
}

int HighItemsController::DrawCoinsInLane() const {
    return tl::Random::range(tl::roundToInt(rangeChange.x), tl::roundToInt(rangeChange.y));
}

tl::GameObject* HighItemsController::LastPlacedBlock() {
    // The scan over the world's roots is done only while stream_ is empty; later calls use the
    // stored handle.
    if (!stream_) {
        for (const auto& root : world().roots()) {
            if (auto* found = root->getComponentInChildren<TerrainController>(true)) {
                stream_ = found;
                break;
            }
        }
    }
    if (!stream_ || stream_->listShowTerrain.empty())
        return nullptr;
    return stream_->listShowTerrain.back().get();
}
