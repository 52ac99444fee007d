#include "app/state_dump.h"

#include <nlohmann/json.hpp>

#include "app/hero_dump.h"
#include "app/modules_dump.h"
#include "app/ui_dump.h"
#include "platform/storage/settings_store.h"

namespace tl {
namespace {

nlohmann::json dumpStore(const SettingsStore& store) {
    nlohmann::json out = nlohmann::json::object();
    for (const std::string& key : store.keys())
        out[key] = store.getText(key).value_or("");
    return out;
}

}  // namespace

nlohmann::json dumpState(const World& world) {
    return {{"Modules", dumpModules()},
            {"hero", dumpHero()},
            {"ui", dumpUi(world)},
            {"store", dumpStore(SettingsStore::current())}};
}

}  // namespace tl
