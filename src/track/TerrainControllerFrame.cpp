// The stream's work after each frame: the game-over slide, moving the row, retiring and laying,
// the distance score and the next-target panel.

#include <algorithm>
#include <memory>
#include <optional>

#include "core/Modules.h"
#include "localization/AllLanguages.h"
#include "platform/base/rounding.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/text/case_mapping.h"
#include "platform/ui/image.h"
#include "platform/web/web_client.h"
#include "platform/web/web_picture.h"
#include "run/MenuLabel.h"
#include "track/CreatePoolTerrains.h"
#include "track/TerrainController.h"
#include "track/TerrainInformation.h"

namespace {

// Minimum width of the score text; a longer score keeps all its digits.
constexpr int kScoreDigits = 7;
constexpr float kEffectAvatarSpacing = 0.2f;
constexpr float kEffectAvatarLife = 1.0f;
// Counted from the last accepted request, so a call that comes sooner is dropped and not queued.
constexpr float kLoadSpacing = 0.2f;
constexpr float kLoadCheckEvery = 0.1f;
constexpr int kAvatarSide = 128;
// What the friends' lists hold for a friend without a picture.
constexpr std::string_view kNoPicture = "Null";

// A missing object counts as hidden, and so does one whose own flag is on but whose parent is
// switched off.
bool Shown(const ObjectRef& object) {
    return object && object->activeInHierarchy();
}

float ZOf(const ObjectRef& block) {
    return block ? block->transform().position().z : 0;
}

// Does nothing unless both objects exist and carry an image, so callers may pass the result of a
// failed child search.
void CopyPicture(const tl::GameObject* from, tl::GameObject* to) {
    const tl::UiImage* source = from ? from->getComponent<tl::UiImage>() : nullptr;
    tl::UiImage* target = to ? to->getComponent<tl::UiImage>() : nullptr;
    if (source && target)
        target->sprite = source->sprite;
}

}  // namespace

std::string TerrainController::ScoreText(float score) {
    const std::string digits = std::to_string(tl::roundToInt64(score));
    // Besides keeping long scores whole, this return protects the subtraction below: the sizes are
    // unsigned, so 7 minus 8 would wrap to a huge count. A score of 123.4 becomes "123" and gets
    // four zeros in front.
    if (digits.size() >= kScoreDigits)
        return digits;
    return std::string(kScoreDigits - digits.size(), '0') + digits;
}

void TerrainController::MoveTerrain() {
    // The slide runs only until GameOverSlide sets runGameOverEffect; after that the row stands
    // still for as long as the game is over.
    if (Modules::statusGame == StatusGame::over) {
        if (!Modules::runGameOverEffect)
            GameOverSlide();
        return;
    }
    if (Modules::statusGame != StatusGame::play && Modules::statusGame != StatusGame::bonusEffect)
        return;
    // While the bonus panel covers the screen the row waits, unless runAffterDownBonus lets it go
    // on.
    if (Shown(Modules::panelBGEffectBonus) && !Modules::runAffterDownBonus)
        return;
    // MoveRow would cope with an empty row, but RetireBehind reads its first or last element,
    // which must exist.
    if (listShowTerrain.empty())
        return;
    // Scaling by the frame time makes the distance independent of the frame rate. With the default
    // 0.75, a game speed of 4, an extra factor of 1 and a frame of 0.02 s, the row moves 0.06.
    const float step =
        numEditSpeed * Modules::speedGame * Modules::speedAddMoreUse * world().time().deltaTime;
    // The sign turns the distance into a direction: running forward (1) moves blocks towards
    // negative z, the fly-in (-1) towards positive z. The score below uses the unsigned step.
    MoveRow(-static_cast<float>(runFront) * step);
    RetireBehind();
    // The distance flown backwards into a bonus scene earns nothing, nor does the tutorial.
    if (!TutorialRuns() && runFront >= 1)
        AddScore(step);
    if (Shown(Modules::panelHighScoreNow))
        UpdateTargetPanel();
}

// ---- the row ------------------------------------------------------------------------------------

void TerrainController::GameOverSlide() {
    if (listShowTerrain.empty())
        return;
    // The start is recorded once for a slide. Reading it again each frame would carry the limit
    // along with the block, and the slide would never reach its end.
    if (!Modules::getPointFirst) {
        Modules::getPointFirst = true;
        pointFirst = ZOf(listShowTerrain.front());
    }
    // A positive step pushes the street away from the runner. It is a fixed amount per frame, not
    // per second: from a start of 0 with the defaults, twelve frames reach exactly 3.0, which is
    // not yet past the limit, and the thirteenth ends the slide.
    MoveRow(speedEffect);
    if (ZOf(listShowTerrain.front()) > pointFirst + distanEffect)
        Modules::runGameOverEffect = true;
}

void TerrainController::MoveRow(float step) {
    for (const ObjectRef& block : listShowTerrain) {
        if (block)
            block->transform().translate({0, 0, step});
    }
}

// At most one block a frame: the new block's reset gets the frames until the next.
void TerrainController::RetireBehind() {
    if (runFront >= 1) {
        const ObjectRef& first = listShowTerrain.front();
        // The oldest block goes once its far edge is destanShowMore behind the origin, taking its
        // position as its middle. A block 20 long with the default 15 is retired at z = -25 or
        // less.
        if (ZOf(first) <= -0.5f * LengthOf(first) - destanShowMore)
            Retire();
    } else if (ZOf(listShowTerrain.back()) >= -destanShowMore) {
        // In the fly-in the row moves the other way and is extended behind the runner, so the
        // newest block, at the back of the list, is the one to watch.
        Retire();
    }
}

// ---- score --------------------------------------------------------------------------------------

void TerrainController::AddScore(float step) {
    // Adds to the unrounded total, so small steps are not lost; only the text is rounded. A step
    // of 0.06 at 1 point per metre and a multiplier of 2 adds 0.12.
    Modules::scorePlayer += step * pointBySpeed * static_cast<float>(Modules::xPointPlayer);
    MenuLabel::SetText(Modules::textScorePlay, ScoreText(Modules::scorePlayer));
}

// ---- the next-target panel ----------------------------------------------------------------------

void TerrainController::UpdateTargetPanel() {
    if (Modules::scorePlayer < Modules::totalScoreNow) {
        // Shows what is still missing: a target of 500 with a score of 480.4 shows "20".
        MenuLabel::SetText(
            Modules::textHighScore,
            std::to_string(tl::roundToInt64(Modules::totalScoreNow - Modules::scorePlayer)));
        return;
    }
    PassTarget();
}

void TerrainController::PassTarget() {
    tl::GameObject& panel = *Modules::panelHighScoreNow;
    // The three friend lists are parallel; a shorter one limits what can be read.
    const size_t friends = std::min(
        {Modules::fbHighScore.size(), Modules::fbAvatarEnemy.size(), Modules::fbNameEnemy.size()});
    if (friends == 0) {
        // No friend is left to name, so the effect takes its picture from the panel itself and its
        // name from the translated high score text.
        CreateEffectAvatar(&panel, AllLanguages::Text(AllLanguages::get().playHighScore));
        panel.setActive(false);
        return;
    }
    tl::GameObject* avatar = panel.findChild("Avatar");
    tl::GameObject* name = panel.findChild("TextHighScore");
    // Must come before the changes below, because it copies the picture and name of the target
    // just passed, which the panel still shows.
    CreateEffectAvatar(avatar, MenuLabel::TextOf(ObjectRef(name)));
    if (friends < 2) {
        panel.setActive(false);
    } else {
        // The lists are used from the end: the last entry is the target just passed, the one
        // before it comes next. With three friends, entry 2 was passed and entry 1 becomes the
        // target.
        const size_t next = friends - 2;
        // Back to the empty avatar: a friend's own picture arrives with the web requests.
        if (auto* image = avatar ? avatar->getComponent<tl::UiImage>() : nullptr)
            image->setPicture(nullptr);
        LoadImage(Modules::fbAvatarEnemy[next]);
        MenuLabel::SetText(ObjectRef(name), tl::upperCase(Modules::fbNameEnemy[next]));
        // Raising the target stops the next frame from passing the same one again. If the score
        // already exceeds the new target too, the next frame passes that one, one friend per
        // frame.
        Modules::totalScoreNow = Modules::fbHighScore[next];
    }
    // Drops the passed friend and cuts all three lists to one length, so they stay parallel even
    // when one was longer.
    Modules::fbHighScore.resize(friends - 1);
    Modules::fbAvatarEnemy.resize(friends - 1);
    Modules::fbNameEnemy.resize(friends - 1);
}

void TerrainController::CreateEffectAvatar(const tl::GameObject* pictureFrom,
                                           const std::string& newName) {
    const double now = world().time().time;
    // When several targets fall in quick succession, only the first within the spacing gets an
    // effect; the others are still passed.
    if (now - oldTimeEffect < kEffectAvatarSpacing || !effectAvatar)
        return;
    oldTimeEffect = static_cast<float>(now);
    tl::GameObject& effect = world().instantiate(*effectAvatar, tl::Vec3{}, tl::Quat::identity(),
                                                 containEffectAvatar.get());
    effect.setActive(true);
    CopyPicture(pictureFrom, effect.findChild("Avatar"));
    MenuLabel::SetText(ObjectRef(effect.findChild("TextHighScore")), newName);
    world().destroy(effect, kEffectAvatarLife);
}

void TerrainController::LoadImage(const std::string& url) {
    const double now = world().time().time;
    if (now - oldTimeLoad < kLoadSpacing)
        return;
    // The time is taken before the check for a missing picture, so such a friend uses up the
    // spacing as well.
    oldTimeLoad = static_cast<float>(now);
    if (url != kNoPicture)
        startRoutine(FetchAvatar(url));
}

// The address is taken by value because the routine outlives its caller and the friends' lists may
// change while it waits.
tl::Routine TerrainController::FetchAvatar(std::string url) {
    const tl::WebRequest request = tl::WebClient::current().get(url);
    while (!request.isDone())
        co_await tl::WaitSeconds{kLoadCheckEvery};
    if (!request.error().empty())
        co_return;  // the empty avatar stays
    const std::optional<tl::Image> picture = tl::decodeWebPicture(request.text());
    // Looked up only now, after the wait, since the panel or its child may have gone in the
    // meantime.
    tl::GameObject* avatar =
        Modules::panelHighScoreNow ? Modules::panelHighScoreNow->findChild("Avatar") : nullptr;
    auto* image = avatar ? avatar->getComponent<tl::UiImage>() : nullptr;
    // A picture that cannot be decoded changes nothing; a good one is cut to a square of
    // kAvatarSide from its lower left corner.
    if (picture && image)
        image->setPicture(std::make_shared<const tl::Image>(
            tl::cropLowerLeft(*picture, kAvatarSide, kAvatarSide)));
}
