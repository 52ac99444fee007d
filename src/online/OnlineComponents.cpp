/*
 * Adds six component types, among them the online dialog, the rankings page and the high score
 * page, to the one shared component registry.
 */
#include "online/OnlineComponents.h"

#include "online/CountUpText.h"
#include "online/GetCountryPlayer.h"
#include "online/LoadListEnemy.h"
#include "online/MessageNetwork.h"
#include "online/PageAchievement.h"
#include "online/PageHighScore.h"

void registerOnlineComponents() {
    auto& registry = tl::ComponentRegistry::instance();
    registry.add<CountUpText>();
    registry.add<GetCountryPlayer>();
    registry.add<LoadListEnemy>();
    registry.add<MessageNetwork>();
    registry.add<PageAchievement>();
    registry.add<PageHighScore>();
}
