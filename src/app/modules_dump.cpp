#include "app/modules_dump.h"

#include <nlohmann/json.hpp>

#include "app/content_json.h"
#include "core/Modules.h"
#include "platform/audio/sound_player.h"
#include "platform/scene/field_traits.h"

namespace tl {

template <>
struct EnumNames<StatusGame> {
    static constexpr std::array<std::string_view, 8> names{
        "menu", "start", "play", "pause", "flyScene", "over", "bonusEffect", "stop"};
};

namespace {

nlohmann::json dumpValue(const ListMissionsClass& mission);
nlohmann::json dumpValue(const ListChallengeClass& challenge);

// Pictures, clips and sound players have no text form; the dump says whether one is set.
template <class V>
nlohmann::json dumpValue(const std::shared_ptr<V>& value) {
    return value != nullptr;
}

template <class V>
nlohmann::json dumpValue(const V& value) {
    return writeField(value);
}

template <class V>
nlohmann::json dumpValue(const std::vector<V>& values) {
    nlohmann::json out = nlohmann::json::array();
    for (const V& v : values)
        out.push_back(dumpValue(v));
    return out;
}

nlohmann::json dumpValue(const ListMissionsClass& mission) {
    return {{"icon", dumpValue(mission.icon)}, {"model", dumpValue(mission.model)}};
}

nlohmann::json dumpValue(const ListChallengeClass& challenge) {
    return {{"value", challenge.value}, {"model", dumpValue(challenge.model)}};
}

}  // namespace

nlohmann::json dumpModules() {
    nlohmann::json out = nlohmann::json::object();
#define TL_DUMP(name) out[#name] = dumpValue(Modules::name)
    TL_DUMP(versionCode);
    TL_DUMP(totalKey);
    TL_DUMP(totalCoin);
    TL_DUMP(totalScore);
    TL_DUMP(totalScoreNow);
    TL_DUMP(totalSkis);
    TL_DUMP(totalScoreBooster);
    TL_DUMP(totalHeadStart);
    TL_DUMP(totalMysteryBox);
    TL_DUMP(codeHeroUse);
    TL_DUMP(codeSkisUse);
    TL_DUMP(listHeroUnlock);
    TL_DUMP(listSkisUnlock);
    TL_DUMP(levelUpgradePower);
    TL_DUMP(levelUpgradeMagnet);
    TL_DUMP(levelUpgradeRocket);
    TL_DUMP(levelUpgradeXPoint);
    TL_DUMP(levelUpgradeCable);
    TL_DUMP(levelUpgradeSkis);
    TL_DUMP(gameGuide);
    TL_DUMP(bonusFacebook);
    TL_DUMP(clickRate);
    TL_DUMP(bonusFirst);
    TL_DUMP(bonusWin);
    TL_DUMP(totalWin);
    TL_DUMP(totalUseGame);
    TL_DUMP(indexLanguage);
    TL_DUMP(autoCheckLang);
    TL_DUMP(volumeBackground);
    TL_DUMP(volumeAction);
    TL_DUMP(reducedEffect);
    TL_DUMP(skyEffect);
    TL_DUMP(valueSensitivity);
    TL_DUMP(countryEnemy);
    TL_DUMP(curvedWorld);
    TL_DUMP(statusGame);
    TL_DUMP(speedGame);
    TL_DUMP(coinPlayer);
    TL_DUMP(scorePlayer);
    TL_DUMP(xPointPlayer);
    TL_DUMP(numberXpoint);
    TL_DUMP(timeSaveMe);
    TL_DUMP(useSkis);
    TL_DUMP(usePower);
    TL_DUMP(useMagnet);
    TL_DUMP(useRocket);
    TL_DUMP(useJumper);
    TL_DUMP(useXPoint);
    TL_DUMP(useCable);
    TL_DUMP(useBonus);
    TL_DUMP(allowUseHoverbike);
    TL_DUMP(distanceEnemy);
    TL_DUMP(speedAddMoreUse);
    TL_DUMP(startBonusRoad);
    TL_DUMP(showScorePlay);
    TL_DUMP(autoTapPlay);
    TL_DUMP(nextPageOpenBox);
    TL_DUMP(runAffterDownBonus);
    TL_DUMP(runGameOverEffect);
    TL_DUMP(getPointFirst);
    TL_DUMP(stepGuide);
    TL_DUMP(startViewOnline);
    TL_DUMP(pitchCoin);
    TL_DUMP(oldTime);
    TL_DUMP(oldTimePlayCoin);
    TL_DUMP(timeUseSkis);
    TL_DUMP(timeUsePower);
    TL_DUMP(timeUseMagnet);
    TL_DUMP(timeUseRocket);
    TL_DUMP(timeUseXPoint);
    TL_DUMP(timeUseCable);
    TL_DUMP(timeAddPerLevel);
    TL_DUMP(maxLevelItem);
    TL_DUMP(maxHoverboard);
    TL_DUMP(maxHeadstart);
    TL_DUMP(maxScorebooster);
    TL_DUMP(maxSpeedGame);
    TL_DUMP(moreSpeedAni);
    TL_DUMP(maxSpeedAni);
    TL_DUMP(timeFarEnemy);
    TL_DUMP(speedAddUseRocket);
    TL_DUMP(speedSlowCollider);
    TL_DUMP(rangeReborn);
    TL_DUMP(rangeRunObj);
    TL_DUMP(rangeShowCoin);
    TL_DUMP(rangeTakeOff);
    TL_DUMP(rangeHireBack);
    TL_DUMP(timeShowChest);
    TL_DUMP(KTCScenes);
    TL_DUMP(oldTypeMessage);
    TL_DUMP(indexTypeTerrain);
    TL_DUMP(indexRunTerrain);
    TL_DUMP(pointRunTerrain);
    TL_DUMP(pointHeroTerrain);
    TL_DUMP(listCodeTerrain);
    TL_DUMP(listMissions);
    TL_DUMP(listChallenge);
    TL_DUMP(newMissions);
    TL_DUMP(newChallenge);
    TL_DUMP(dataMissionsUse);
    TL_DUMP(dataChallengeUse);
    TL_DUMP(dataMissionsNew);
    TL_DUMP(dataChallengeNew);
    TL_DUMP(dataMissionsOld);
    TL_DUMP(dataChallengeOld);
    TL_DUMP(indexItemMissions);
    TL_DUMP(totalItemMissions);
    TL_DUMP(runItemMissions);
    TL_DUMP(indexBonusMissions);
    TL_DUMP(totalBonusMissions);
    TL_DUMP(listTextRequire);
    TL_DUMP(listTextColect);
    TL_DUMP(indexBonusChallenge);
    TL_DUMP(totalBonusChallenge);
    TL_DUMP(autoGetMissions);
    TL_DUMP(autoGetChallenge);
    TL_DUMP(fbID);
    TL_DUMP(fbName);
    TL_DUMP(fbLinkAvatar);
    TL_DUMP(fbMyAvatar);
    TL_DUMP(fbEnemyAvatar);
    TL_DUMP(fbAvatarEnemy);
    TL_DUMP(fbNameEnemy);
    TL_DUMP(fbHighScore);
    TL_DUMP(coinBonusInvite);
    TL_DUMP(coinMaxInvite);
    TL_DUMP(linkPost);
    TL_DUMP(linkGet);
    TL_DUMP(linkGetCountry);
    TL_DUMP(linkGetDataMultiplayer);
    TL_DUMP(linkGetMissions);
    TL_DUMP(linkGetChallenge);
    TL_DUMP(requestTime);
    TL_DUMP(maxTime);
    TL_DUMP(itemBonusViewAds);
    TL_DUMP(numberSkisBonus);
    TL_DUMP(numberKeyBonus);
    TL_DUMP(codeSkisReward);
    TL_DUMP(codeHeroReward);
    TL_DUMP(namePlayOnline);
    TL_DUMP(nameRoomOnline);
    TL_DUMP(listNamePlayer);
    TL_DUMP(winNow);
    TL_DUMP(loseNow);
    TL_DUMP(failNow);
    TL_DUMP(listIconItem);
    TL_DUMP(listIconBonus);
    TL_DUMP(iconAvatarNull);
    TL_DUMP(iconHeadStart);
    TL_DUMP(iconScoreBooster);
    TL_DUMP(mainCharacter);
    TL_DUMP(listHeroUse);
    TL_DUMP(listSkisUse);
    TL_DUMP(facebookController);
    TL_DUMP(itemShoeLeft);
    TL_DUMP(itemShoeRight);
    TL_DUMP(itemMagnet);
    TL_DUMP(itemRocket);
    TL_DUMP(itemCable);
    TL_DUMP(itemSkis);
    TL_DUMP(textCoinPlay);
    TL_DUMP(textScorePlay);
    TL_DUMP(textXPointPlay);
    TL_DUMP(textHighScore);
    TL_DUMP(panelShowEatItemsLeft);
    TL_DUMP(panelShowEatItemsRight);
    TL_DUMP(panelEffectAddPoint);
    TL_DUMP(panelHighScoreNow);
    TL_DUMP(panelViewEnemy);
    TL_DUMP(panelGameGuide);
    TL_DUMP(panelMissions);
    TL_DUMP(panelChallenge);
    TL_DUMP(panelBonus);
    TL_DUMP(panelCrackGlass);
    TL_DUMP(panelBGEffectBonus);
    TL_DUMP(panelTextEffectBonus);
    TL_DUMP(panelTextEffectWinLose);
    TL_DUMP(panelFakeCity);
    TL_DUMP(containMesItems);
    TL_DUMP(containButtonBuy);
    TL_DUMP(containEffectAddPoint);
    TL_DUMP(mesSaveMeBox);
    TL_DUMP(mesNotEnoughKey);
    TL_DUMP(bonusFirstBox);
    TL_DUMP(resultOnlineBox);
    TL_DUMP(parentResultOnline);
    TL_DUMP(containMainGame);
    TL_DUMP(containHeroConstruct);
    TL_DUMP(containAchievement);
    TL_DUMP(containShopItem);
    TL_DUMP(containHighScore);
    TL_DUMP(containOpenBox);
    TL_DUMP(parReborn);
    TL_DUMP(parSkisCollider);
    TL_DUMP(parSpeedFly);
    TL_DUMP(listResources);
    TL_DUMP(poolTerrains);
    TL_DUMP(poolOthers);
    TL_DUMP(networkManager);
    TL_DUMP(textDebug);
    TL_DUMP(audioSource);
    TL_DUMP(audioBackgrond);
    TL_DUMP(audioButton);
    TL_DUMP(audioTapPlay);
    TL_DUMP(audioOpenBox);
    TL_DUMP(audioSwipeMove);
    TL_DUMP(audioSwipeUp);
    TL_DUMP(audioSwipeDown);
    TL_DUMP(audioUpSkis);
    TL_DUMP(audioCollider);
    TL_DUMP(audioColliderDie);
    TL_DUMP(audioSurprise);
    TL_DUMP(audioShowMessage);
    TL_DUMP(audioRocket);
    TL_DUMP(audioCable);
    TL_DUMP(audioTrapoline);
    TL_DUMP(audioBrokenGlass);
    TL_DUMP(audioParReborn);
    TL_DUMP(audioParColSkis);
    TL_DUMP(audioBonusText);
    TL_DUMP(audioRoadBonus);
    TL_DUMP(audioEatBonusBox);
    TL_DUMP(audioPoStart);
    TL_DUMP(audioPoNear);
    TL_DUMP(audioPoFar);
    TL_DUMP(maxPitchCoin);
    TL_DUMP(minPitchCoin);
    TL_DUMP(numChangePith);
#undef TL_DUMP
    return out;
}

}  // namespace tl
