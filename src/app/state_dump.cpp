#include "app/state_dump.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/hero_dump.h"
#include "app/modules_dump.h"
#include "app/terrain_dump.h"
#include "app/ui_dump.h"
#include "core/SaveLoadData.h"
#include "core/SavedKeys.h"
#include "platform/storage/settings_store.h"

namespace tl {
namespace {

// Every stored key with its text, except the scrambled twins of the saved-key table that match
// their value: a twin that does not match (a value edited by hand, a store from another
// machine) stays listed, so the dump shows why loading ignored the value.
nlohmann::json dumpStore(const SettingsStore& store) {
    nlohmann::json out = nlohmann::json::object();
    for (const std::string& key : store.keys())
        out[key] = store.getText(key).value_or("");
    for (const SavedKey& row : SavedKeys::All()) {
        const std::string key(row.key);
        const std::string twinKey = key + SaveLoadData::kTwinSuffix;
        const std::optional<std::string> twin = store.getText(twinKey);
        if (SavedKeys::Scrambled(row) && twin &&
            SaveLoadData::GiaiMaVigenere(*twin, SaveLoadData::khoaBiMat) == store.getString(key))
            out.erase(twinKey);
    }
    return out;
}

}  // namespace

nlohmann::json dumpState(const World& world) {
    return {{"Modules", dumpModules()},
            {"hero", dumpHero()},
            {"terrain", dumpTerrain(world)},
            {"ui", dumpUi(world)},
            {"store", dumpStore(SettingsStore::current())}};
}

}  // namespace tl
