/*
 * Enters the run screen's component types in the shared component registry, one add call per type,
 * and keeps no state of its own.
 */
#include "run/RunComponents.h"

#include "run/ButtonItemBuy.h"
#include "run/ButtonStatus.h"
#include "run/DialogOpening.h"
#include "run/EffectUpScore.h"
#include "run/MessageListLanguage.h"
#include "run/MessagePauseGame.h"
#include "run/MessageSaveMe.h"
#include "run/MessageTimeCount.h"
#include "run/PageMainGame.h"
#include "run/PanelShowUseItem.h"
#include "run/TranslatedLabel.h"
#include "run/UiBehaviours.h"

void registerRunComponents() {
    auto& registry = tl::ComponentRegistry::instance();
    // A new component needs both its include above and a line here. One header can supply several
    // types: UiBehaviours.h brings AutoScaleUILabel, AutoDisableMe and DisableMe.
    registry.add<PageMainGame>();
    registry.add<ButtonStatus>();
    registry.add<ButtonItemBuy>();
    registry.add<PanelShowUseItem>();
    registry.add<DialogOpener>();
    registry.add<MessageListLanguage>();
    registry.add<ButtonLanguage>();
    registry.add<TranslatedLabel>();
    registry.add<EffectUpScore>();
    registry.add<AutoScaleUILabel>();
    registry.add<AutoDisableMe>();
    registry.add<DisableMe>();
    registry.add<MessagePauseGame>();
    registry.add<MessageSaveMe>();
    registry.add<MessageBuyKeys>();
    registry.add<MessageBonusFirst>();
    registry.add<MessageTimeCount>();
    registry.add<UpdateCountTime>();
}
