/*
 * Returns the shared game state and the interface to how they stand in the menu, ready for another
 * run. ResetGame sets the counters and flags first, then reads the mission and challenge progress
 * back from their saved records, and last clears the panels, buttons and timers of the old run.
 * The records are text split at semicolons; one that cannot be used is emptied, and an empty
 * record means that nothing is in progress. Interface objects that are not there are skipped.
 */
#include <string>

#include "core/Modules.h"
#include "online/LoadListEnemy.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "run/ButtonItemBuy.h"
#include "run/PanelShowUseItem.h"
#include "track/HighItemsController.h"

namespace {

// The highest field read is number 5 for a mission and number 4 for a challenge, so these are the
// smallest counts that keep the indexing in range.
constexpr size_t kMissionFields = 6;
constexpr size_t kChallengeFields = 5;

void Hide(const ObjectRef& object) {
    if (object)
        object->setActive(false);
}

// Destroys the children carrying a `Piece`: the floor the stack rests on stays.
template <class Piece>
void DestroyChildren(const ObjectRef& container) {
    if (!container)
        return;
    // Walked from the end, so the indices stay valid if destroying detaches the child at once.
    for (int i = container->childCount() - 1; i >= 0; --i) {
        tl::GameObject& child = container->child(i);
        if (child.getComponent<Piece>())
            container->world().destroy(child);
    }
}

// The UTF-8 characters of `text`, one string each.
std::vector<std::string> Characters(const std::string& text) {
    std::vector<std::string> characters;
    for (char c : text) {
        // UTF-8 continuation bytes have the top bits 10. For "é", stored as C3 A9, C3 starts a
        // string and A9 joins it, giving one entry. A continuation byte at the very start gets its
        // own entry, as there is no string to join yet.
        const bool continuation = (static_cast<unsigned char>(c) & 0xC0) == 0x80;
        if (continuation && !characters.empty()) {
            characters.back() += c;
        } else {
            characters.emplace_back(1, c);
        }
    }
    return characters;
}

void ResetGuide() {
    // The step goes back to 0 even when there is no guide panel to restore.
    Modules::stepGuide = 0;
    if (!Modules::panelGameGuide)
        return;
    tl::GameObject& guide = *Modules::panelGameGuide;
    for (int i = 0; i < guide.childCount(); ++i)
        guide.child(i).setActive(true);
    // The main page puts the localized first hint in place when the run starts.
    if (tl::GameObject* text = guide.findChild("TextGuide")) {
        if (tl::Text* label = text->getComponent<tl::Text>())
            label->setText("Swipe left");
    }
    if (tl::GameObject* arrow = guide.findChild("ArrowGuide")) {
        arrow->transform().setLocalRotation(tl::Quat::identity());
    }
    if (tl::GameObject* icon = guide.findChild("IconItemBuy")) {
        // Only the image is switched off. The loop above has just activated every child, so the
        // icon's object stays active but draws nothing.
        if (tl::UiImage* image = icon->getComponent<tl::UiImage>())
            image->setEnabled(false);
    }
}

}  // namespace

// The run's coins and score are dropped here, so HandleGameOver must have added them to the totals
// before this is called.
void Modules::ResetGame() {
    statusGame = StatusGame::menu;
    startBonusRoad = false;
    speedGame = 0.78f;
    speedAddMoreUse = 1.0f;
    coinPlayer = 0;
    scorePlayer = 0;
    xPointPlayer = 1;
    numberXpoint = 1;
    useSkis = usePower = useMagnet = useRocket = false;
    useJumper = useXPoint = useCable = useBonus = false;
    allowUseHoverbike = true;
    distanceEnemy = 1;
    // Puts the revival price back to 1 key.
    timeSaveMe = 0;
    totalMysteryBox = 0;
    pitchCoin = 0.95f;
    oldTime = 0;
    showScorePlay = false;
    runGameOverEffect = false;
    getPointFirst = false;

    // Both read the saved records again, so progress counted during the run but not written to its
    // record is replaced by the stored values.
    ResetMissions();
    ResetChallenge();

    // The opponents of the next run are read again.
    LoadListEnemy::StartOver();
    for (const ObjectRef* panel :
         {&panelCrackGlass, &panelHighScoreNow, &panelViewEnemy, &panelBonus, &panelBGEffectBonus,
          &panelTextEffectBonus, &panelTextEffectWinLose, &parentResultOnline}) {
        Hide(*panel);
    }

    // The guide's objects are touched only while the guide is switched on.
    if (gameGuide == "YES")
        ResetGuide();

    DestroyChildren<ButtonItemBuy>(containButtonBuy);
    DestroyChildren<PanelShowUseItem>(containMesItems);

    if (HighItemsController* sky = HighItemsController::Instance())
        sky->ResetAllItems();
    startViewOnline = false;
}

// Fields 2 to 5 hold the progress and the total for the items, then the same pair for the bonus:
// "a;b;2;10;0;3" gives 2 of 10 and 0 of 3. The count for the current run starts at 0.
void Modules::ResetMissions() {
    if (dataMissionsUse.empty())
        return;
    const std::vector<std::string> fields = Split(dataMissionsUse, ';');
    if (fields.size() < kMissionFields) {
        tl::Log::warning("mission record " + tl::Log::quote(dataMissionsUse) +
                         " has too few fields; no mission is in progress");
        dataMissionsUse.clear();
        // No counter of an earlier mission may stay behind the cleared record.
        indexItemMissions = totalItemMissions = indexBonusMissions = totalBonusMissions = 0;
        runItemMissions = 0;
        return;
    }
    indexItemMissions = IntParseFast(fields[2]);
    totalItemMissions = IntParseFast(fields[3]);
    indexBonusMissions = IntParseFast(fields[4]);
    totalBonusMissions = IntParseFast(fields[5]);
    runItemMissions = 0;
}

void Modules::ResetChallenge() {
    if (dataChallengeUse.empty())
        return;
    const std::vector<std::string> fields = Split(dataChallengeUse, ';');
    // Emptied before the record is checked, so a malformed one leaves no letters of an earlier
    // challenge behind.
    listTextRequire.clear();
    listTextColect.clear();
    // The comma is required because field 4 is a range and both of its ends are read below.
    if (fields.size() < kChallengeFields || fields[4].find(',') == std::string::npos) {
        tl::Log::warning("challenge record " + tl::Log::quote(dataChallengeUse) +
                         " is malformed; no challenge is in progress");
        dataChallengeUse.clear();
        indexBonusChallenge = totalBonusChallenge = 0;
        return;
    }
    // Split into characters, not bytes, so that an accented letter counts as one required letter.
    listTextRequire = Characters(fields[2]);
    indexBonusChallenge = IntParseFast(fields[3]);
    // For "5,10" the ends are 5 and 10. The amount is drawn again at each reset, so the same
    // challenge can offer a different bonus in the next run.
    const std::vector<std::string> amount = Split(fields[4], ',');
    // A range with its upper end at or below the lower gives the lower end.
    totalBonusChallenge = tl::Random::range(IntParseFast(amount[0]), IntParseFast(amount[1]));
}
