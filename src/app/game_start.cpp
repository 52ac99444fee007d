#include "app/game_start.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>

#include "app/icon_handover.h"
#include "app/sound_handover.h"
#include "core/CoreComponents.h"
#include "core/Modules.h"
#include "core/SavedKeys.h"
#include "localization/AllLanguages.h"
#include "localization/LocalizationComponents.h"
#include "online/OnlineComponents.h"
#include "platform/content/content_error.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "progression/ProgressionComponents.h"
#include "run/RunComponents.h"
#include "runner/HeroController.h"
#include "runner/RunnerComponents.h"
#include "services/ServicesComponents.h"
#include "track/CreatePoolTerrains.h"
#include "track/TrackComponents.h"

namespace tl {
namespace {

constexpr const char* kGameScene = "scenes/MainGame.json";
// The loading scene holds the pool of terrain blocks, which stays for the game scene.
constexpr const char* kLoadingScene = "scenes/Loading.json";
constexpr const char* kTerrainPool = "PoolTerrains";
constexpr const char* kOthersPool = "PoolOthers";
// The scene's list of runner and hoverboard templates, one child each, named by its code.
constexpr const char* kRunnerList = "MainGame/ListCharacterUse/listHeroUse";
constexpr const char* kHoverboardList = "MainGame/ListCharacterUse/listSkisUse";

// The launch counter the rating offer reads, within its bounds (a stored value beyond them
// cannot overflow the count); the first launch starts both free-reward timers.
void CountLaunch() {
    const SavedKey& launches = *SavedKeys::Find("SaveTotalUseGame");
    SavedKeys::Read(launches);
    if (Modules::totalUseGame == 0) {
        Modules::SaveNewDateTime("GetSkis");
        Modules::SaveNewDateTime("GetKey");
    }
    Modules::totalUseGame = std::min(Modules::totalUseGame + 1, launches.bounds.most);
    SavedKeys::Write(launches);
}

// The index of a two-letter code in either case ("ru" or "RU"), or nothing with the reason on
// standard error.
std::optional<int> LanguageIndexOf(std::string code) {
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const std::vector<std::string>& codes = AllLanguages::get().listLangShort;
    const auto found = std::find(codes.begin(), codes.end(), code);
    if (found == codes.end()) {
        std::string known;
        for (const std::string& c : codes)
            known += " " + c;
        std::fprintf(stderr, "tramloop: --lang %s is not a language of the game (one of:%s)\n",
                     code.c_str(), known.c_str());
        return std::nullopt;
    }
    return static_cast<int>(found - codes.begin());
}

std::vector<ObjectRef> ChildrenOf(const World& world, const char* path) {
    std::vector<ObjectRef> list;
    if (const GameObject* holder = world.find(path)) {
        for (int i = 0; i < holder->childCount(); ++i)
            list.emplace_back(&holder->child(i));
    }
    return list;
}

// Until the loading screen shows the build under its progress bar, start-up drives it block by
// block, the same steps the pool takes once per physics step.
void BuildTerrainPool(World& world) {
    world.loadScene(kLoadingScene);
    GameObject* holder = world.find(kTerrainPool);
    CreatePoolTerrains* pool = holder ? holder->getComponent<CreatePoolTerrains>() : nullptr;
    if (!pool)
        throw ContentError(kLoadingScene, "objects",
                           "no PoolTerrains object with a CreatePoolTerrains");
    Modules::poolTerrains = holder;
    pool->CallStart();
    while (!pool->IsComplete())
        pool->BuildNextBlock();
    // The sky trail and the effect pools stay for the whole process, like the blocks.
    if (GameObject* others = world.find(kOthersPool)) {
        world.keepAcrossLoads(*others);
        Modules::poolOthers = others;
    }
}

}  // namespace

void registerGameComponents() {
    registerCoreComponents();
    registerLocalizationComponents();
    registerRunComponents();
    registerRunnerComponents();
    registerTrackComponents();
    registerProgressionComponents();
    registerOnlineComponents();
    registerServicesComponents();
}

bool startGame(World& world, const std::optional<std::string>& language) {
    AllLanguages::load(world.contentDirectory() / "texts" / "AllLanguages.json");
    // A refused code is refused before anything is counted or saved.
    const std::optional<int> forcedLanguage =
        language ? LanguageIndexOf(*language) : std::optional<int>();
    if (language && !forcedLanguage)
        return false;
    registerGameComponents();
    CountLaunch();
    Modules::LoadDataSave();
    if (forcedLanguage)
        Modules::indexLanguage = *forcedLanguage;
    handOverSounds(world);
    handOverIcons(world);
    BuildTerrainPool(world);
    world.loadScene(kGameScene);
    Modules::listHeroUse = ChildrenOf(world, kRunnerList);
    HeroController::CheckTemplates(Modules::listHeroUse);
    Modules::listSkisUse = ChildrenOf(world, kHoverboardList);
    return true;
}

}  // namespace tl
