/*
 * Retries the store's pending writes each frame, then shows a toast if the store reports a save
 * problem, whose own text is not displayed.
 */
#include "app/store_upkeep.h"

#include "localization/AllLanguages.h"
#include "platform/storage/settings_store.h"
#include "platform/ui/toasts.h"

namespace tl {
namespace {

constexpr float kToastSeconds = 4;

}  // namespace

void StoreUpkeep::endFrame(World& world) {
    SettingsStore& store = SettingsStore::current();
    store.retryPending();
    if (!store.takeSaveProblem().empty())
        Toasts::show(world, AllLanguages::Text(AllLanguages::get().progressNotSaved),
                     kToastSeconds);
}

}  // namespace tl
