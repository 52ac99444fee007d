/*
 * Adds the component types of this part of the game to the one shared registry, so that content
 * and lookups by type name can resolve them. The function keeps no state of its own, and a type
 * that is left out here stays unknown under its name unless something else registers it.
 */
#include "progression/ProgressionComponents.h"

#include "platform/scene/type_registry.h"
#include "progression/ButtonBuyItem.h"
#include "progression/ButtonDownItem.h"
#include "progression/ButtonUpgradesItem.h"
#include "progression/BuyItemController.h"
#include "progression/ChallengeController.h"
#include "progression/ChangeImageClick.h"
#include "progression/ChangeMeshHoverboard.h"
#include "progression/CooldownTimer.h"
#include "progression/GoalDefinitions.h"
#include "progression/ItemBonusInformation.h"
#include "progression/MissionsController.h"
#include "progression/PageConstructHero.h"
#include "progression/PageOpenMysteryBox.h"
#include "progression/PageShopItems.h"
#include "progression/UpgradesController.h"

void registerProgressionComponents() {
    auto& registry = tl::ComponentRegistry::instance();
    registry.add<PageShopItems>();
    registry.add<ButtonBuyItem>();
    registry.add<BuyItemController>();
    registry.add<ButtonUpgradesItem>();
    registry.add<UpgradesController>();
    registry.add<ButtonDownItem>();
    registry.add<PageConstructHero>();
    registry.add<ChangeImageClick>();
    registry.add<ChangeMeshHoverboard>();
    // Declared by one of the headers above rather than by a header of its own name, as are the two
    // cooldown types below.
    registry.add<AddChangeMesh>();
    registry.add<PageOpenMysteryBox>();
    registry.add<ItemBonusInformation>();
    registry.add<CooldownKey>();
    registry.add<CooldownSkis>();
    registry.add<GoalDefinitions>();
    // DialogOpening::FindComponent asks the registry before its list of types to come, so once
    // this and the next line have run, lookups of these two names search the real objects.
    registry.add<MissionsController>();
    registry.add<ChallengeController>();
}
