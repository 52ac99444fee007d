// The runner's clips: playing a run or menu clip, the clip table that picks each move's clip
// from the run style, the guards on what may follow what, and the return to the run clip.

#include <array>
#include <optional>

#include "core/Modules.h"
#include "platform/animation/clip_player.h"
#include "platform/base/random.h"
#include "platform/scene/object.h"
#include "runner/ClipStart.h"
#include "runner/HeroController.h"

namespace {

using H = HeroController;

// A clip field of the table: a single clip, or a list drawn from at every use.
struct ClipField {
    // Exactly one of the two pointers is set, by One or by Any. Pick tests only the single clip,
    // so a field built with neither would read through a null member pointer.
    H::Clip H::*one = nullptr;
    H::ClipList H::*list = nullptr;

    // The table holds member pointers, not names, so one constant table serves every runner and
    // the name is read from the given hero at each use. A list field can give a different clip
    // each time.
    std::string_view Pick(const H& hero) const {
        return one ? std::string_view(hero.*one) : H::Draw(hero.*list);
    }
};
constexpr ClipField One(H::Clip H::*clip) {
    return {clip, nullptr};
}
constexpr ClipField Any(H::ClipList H::*clips) {
    return {nullptr, clips};
}

// One row of the clip table: the clip a run style plays in a situation, and its kind.
struct Row {
    // The style is the search key, compared with the hero's typeAniRun. The kind is what
    // mesAniRunNow becomes once the clip has started, and the guards below judge by it: in the
    // left rows, style runMagnet gives kind moveMagnetLeft.
    TypeAniRun style;
    ClipField clip;
    TypeAniRun kind;
};

// How a situation's clips play.
struct Playback {
    bool loop;
    float speedMore;
    // With run speed, the clip speeds up with the game (moreSpeedAni) and is capped
    // (maxSpeedAni); otherwise it plays at the plain factor, uncapped.
    bool runSpeed;
};

// The one playback that follows the game's speed. The others hand CallAniNew a speedAdd of 0 and a
// maxSpeed of -1.
constexpr Playback kRunPlayback{true, 1.0f, true};
// It plays once. When it ends during play, ReturnRunBasic finds a kind that is not a run kind and
// brings the run clip back.
constexpr Playback kLanePlayback{false, 0.75f, false};
constexpr Playback kJumpPlayback{false, 1.75f, false};
// A looping clip does not run out, so the clip-ended test in ReturnRunBasic is not what ends this
// one. Landing does, through SetReturnRunBasic(false).
constexpr Playback kSneakerJumpPlayback{true, 2.0f, false};
constexpr Playback kOncePlayback{false, 1.0f, false};

using T = TypeAniRun;

// Here each kind equals its style. This is the only table with a row for all nine run styles, so a
// new style needs a row here or PlayRunClip leaves the old clip playing.
constexpr std::array kRunRows{
    Row{T::runNormal, One(&H::aniRunNormal), T::runNormal},
    Row{T::runMagnet, One(&H::aniRunMagnet), T::runMagnet},
    Row{T::runSkis, One(&H::aniRunSkis), T::runSkis},
    Row{T::runSkisMagnet, One(&H::aniRunSkisMagnet), T::runSkisMagnet},
    Row{T::runRocket, One(&H::aniRunRocket), T::runRocket},
    Row{T::runRocketMagnet, One(&H::aniRunRocketMagnet), T::runRocketMagnet},
    Row{T::runCable, One(&H::aniRunCable), T::runCable},
    Row{T::runCableMagnet, One(&H::aniRunCableMagnet), T::runCableMagnet},
    Row{T::runJumper, One(&H::aniRunJumper), T::runJumper},
};

// There is no row for runJumper: a lane change in that style leaves the current clip and
// mesAniRunNow as they are. The cable styles draw from a list.
constexpr std::array kLeftRows{
    Row{T::runNormal, One(&H::aniLeftNormal), T::moveNormalLeft},
    Row{T::runMagnet, One(&H::aniLeftMagnet), T::moveMagnetLeft},
    Row{T::runSkis, One(&H::aniLeftSkis), T::moveSkisLeft},
    Row{T::runSkisMagnet, One(&H::aniLeftSkisMagnet), T::moveSkisMagnetLeft},
    Row{T::runRocket, One(&H::aniLeftRocket), T::moveRocketLeft},
    Row{T::runRocketMagnet, One(&H::aniLeftRocketMagnet), T::moveRocketMagnetLeft},
    Row{T::runCable, Any(&H::aniLeftCable), T::moveCableLeft},
    Row{T::runCableMagnet, Any(&H::aniLeftCableMagnet), T::moveCableMagnetLeft},
};

constexpr std::array kRightRows{
    Row{T::runNormal, One(&H::aniRightNormal), T::moveNormalRight},
    Row{T::runMagnet, One(&H::aniRightMagnet), T::moveMagnetRight},
    Row{T::runSkis, One(&H::aniRightSkis), T::moveSkisRight},
    Row{T::runSkisMagnet, One(&H::aniRightSkisMagnet), T::moveSkisMagnetRight},
    Row{T::runRocket, One(&H::aniRightRocket), T::moveRocketRight},
    Row{T::runRocketMagnet, One(&H::aniRightRocketMagnet), T::moveRocketMagnetRight},
    Row{T::runCable, Any(&H::aniRightCable), T::moveCableRight},
    Row{T::runCableMagnet, Any(&H::aniRightCableMagnet), T::moveCableMagnetRight},
};

// The flight styles have no jump row, so PlayJumpClip changes nothing for them.
constexpr std::array kJumpRows{
    Row{T::runNormal, Any(&H::aniJumpNormal), T::jumpNormal},
    Row{T::runMagnet, Any(&H::aniJumpMagnet), T::jumpMagnet},
    Row{T::runSkis, Any(&H::aniJumpSkis), T::jumpSkis},
    Row{T::runSkisMagnet, Any(&H::aniJumpSkisMagnet), T::jumpSkisMagnet},
};

// With the sneakers: on foot the jump loops at a higher speed; on the board it does not.
constexpr std::array kSneakerJumpRows{
    Row{T::runNormal, Any(&H::aniJumpPower), T::jumpPower},
    Row{T::runMagnet, Any(&H::aniJumpMagnetPower), T::jumpMagnetPower},
};
// Kept apart from the rows above because PlayJumpClip gives a whole table one playback: these run
// once at 1.75, those loop at 2.
constexpr std::array kSneakerBoardJumpRows{
    Row{T::runSkis, Any(&H::aniJumpSkisPower), T::jumpSkisPower},
    Row{T::runSkisMagnet, Any(&H::aniJumpSkisMagnetPower), T::jumpSkisMagnetPower},
};

constexpr std::array kRollRows{
    Row{T::runNormal, Any(&H::aniDownNormal), T::downNormal},
    Row{T::runMagnet, Any(&H::aniDownMagnet), T::downMagnet},
    Row{T::runSkis, Any(&H::aniDownSkis), T::downSkis},
    Row{T::runSkisMagnet, Any(&H::aniDownSkisMagnet), T::downSkisMagnet},
};

constexpr std::array kFallRows{
    Row{T::runNormal, One(&H::aniFallNormal), T::fallNormal},
    Row{T::runMagnet, One(&H::aniFallMagnet), T::fallMagnet},
    Row{T::runSkis, One(&H::aniFallSkis), T::fallSkis},
    Row{T::runSkisMagnet, One(&H::aniFallSkisMagnet), T::fallSkisMagnet},
};

// The style must still be the flight's own when this table is used. After SetAniAfterFall it is a
// foot or board style, and no row matches.
constexpr std::array kEndOfFlightRows{
    Row{T::runRocket, One(&H::aniFallRocket), T::fallRocket},
    Row{T::runJumper, One(&H::aniFallJumper), T::fallJumper},
    Row{T::runCable, One(&H::aniFallCable), T::fallCable},
};

// The row of `rows` for `style`; none when the style plays nothing in that situation.
template <size_t N>
const Row* RowFor(const std::array<Row, N>& rows, TypeAniRun style) {
    // The first match wins. Each table lists a style once, so the order of its rows does not
    // matter.
    for (const Row& row : rows) {
        if (row.style == style)
            return &row;
    }
    return nullptr;
}

// Looks up the row for the hero's current style, draws the clip and starts it with the situation's
// playback. Without a row it returns before touching anything, so callers need not check the style
// first.
template <size_t N>
void PlayRow(H& hero, const std::array<Row, N>& rows, const Playback& playback) {
    const Row* row = RowFor(rows, hero.typeAniRun);
    if (!row)
        return;
    const float speedAdd = playback.runSpeed ? Modules::moreSpeedAni : 0.0f;
    const float maxSpeed = playback.runSpeed ? Modules::maxSpeedAni : -1.0f;
    hero.CallAniNew(row->clip.Pick(hero), row->kind, playback.loop, playback.speedMore, speedAdd,
                    maxSpeed);
}

}  // namespace

// ---- playing ----------------------------------------------------------------------------------

std::string_view HeroController::Draw(const ClipList& clips) {
    // Without this the draw below would index into an empty list.
    if (clips.empty())
        return {};
    // The upper bound passed is the size itself, so this relies on range leaving it out: three
    // clips give 0, 1 or 2.
    return clips[static_cast<size_t>(tl::Random::range(0, static_cast<int>(clips.size())))];
}

void HeroController::CallAniNew(std::string_view aniClip, TypeAniRun typeAni, bool loopAni,
                                float speedMore, float speedAdd, float maxSpeed) {
    // The kind changes only when FromStart reports success. Otherwise mesAniRunNow would name a
    // clip that never started, and the guards and ReturnRunBasic would decide by it.
    if (ClipStart::FromStart(aniHero.get(), aniClip, loopAni, numSpeedAni, speedMore, speedAdd,
                             maxSpeed)) {
        mesAniRunNow = typeAni;
    }
}

// Unlike CallAniNew this leaves mesAniRunNow alone, so a menu clip does not affect the guards.
float HeroController::CallAniMenu(std::string_view aniClip, float speedAni, bool loopAni) {
    return ClipStart::ForMenu(aniHero.get(), aniClip, speedAni, loopAni);
}

void HeroController::PlayRunClip() {
    PlayRow(*this, kRunRows, kRunPlayback);
}

void HeroController::PlayLaneClip(bool moveLeft) {
    if (moveLeft) {
        PlayRow(*this, kLeftRows, kLanePlayback);
    } else {
        PlayRow(*this, kRightRows, kLanePlayback);
    }
}

// With the sneakers the table is chosen by trying the foot rows first. Style runSkis is not among
// them, so the board rows are used; a flight style also ends up there, finds no row and plays
// nothing.
void HeroController::PlayJumpClip() {
    if (!Modules::usePower) {
        PlayRow(*this, kJumpRows, kJumpPlayback);
    } else if (RowFor(kSneakerJumpRows, typeAniRun)) {
        PlayRow(*this, kSneakerJumpRows, kSneakerJumpPlayback);
    } else {
        PlayRow(*this, kSneakerBoardJumpRows, kJumpPlayback);
    }
}

void HeroController::PlayRollClip() {
    PlayRow(*this, kRollRows, kOncePlayback);
}

// The status becomes fall even when the style has no fall row and the clip stays as it was.
void HeroController::SetAniFalling() {
    PlayRow(*this, kFallRows, kOncePlayback);
    statusHero = StatusHero::fall;
}

void HeroController::PlayEndOfFlightClip() {
    PlayRow(*this, kEndOfFlightRows, kOncePlayback);
}

// Only chooses the style; no clip starts here. A caller that wants the new run clip must still
// play it, for example with PlayRunClip, which looks up this style.
void HeroController::SetAniAfterFall() {
    if (Modules::useSkis) {
        typeAniRun = Modules::useMagnet ? TypeAniRun::runSkisMagnet : TypeAniRun::runSkis;
    } else {
        typeAniRun = Modules::useMagnet ? TypeAniRun::runMagnet : TypeAniRun::runNormal;
    }
}

// ---- guards -----------------------------------------------------------------------------------

bool HeroController::CheckAniRunBasic() const {
    return IsRunKind(mesAniRunNow);
}

// Jump and fall clips are not cut short just because they ended; the runner may still be in the
// air. SetReturnRunBasic asks this only for automatic returns.
bool HeroController::CheckAniAllowReturnRun() const {
    return !IsJumpKind(mesAniRunNow) && !IsFallKind(mesAniRunNow);
}

// A jump needs all that a roll needs, and no jump clip as the current kind. A solid contact during
// play clears the kind unless a wall ride is on, which opens the way for the next jump.
bool HeroController::CheckAniAllowJump() const {
    return !IsJumpKind(mesAniRunNow) && CheckAniAllowDown();
}

bool HeroController::CheckAniAllowDown() const {
    return !Modules::useRocket && !Modules::useJumper && !Modules::useCable;
}

bool HeroController::CheckAniAllowSkis() const {
    return !Modules::useSkis && CheckAniAllowDown();
}

// ---- the return to the run clip ---------------------------------------------------------------

void HeroController::ReturnRunBasic() {
    const tl::ClipPlayer* player = aniHero.get();
    // Without a player this stays false, so none of the steps below run.
    const bool clipEnded = player && !player->isPlaying();
    // The end of the balloon landing: the game goes back to play only now, after the run clip has
    // been asked for.
    if (Modules::statusGame == StatusGame::flyScene && clipEnded &&
        mesAniRunNow == TypeAniRun::balloonDown) {
        SetReturnRunBasic(true);
        Modules::statusGame = StatusGame::play;
        return;
    }
    if (Modules::statusGame == StatusGame::flyScene && clipEnded &&
        mesAniRunNow == TypeAniRun::balloonUp) {
        // The rising clip has ended. The looping driver clip takes over, and LandOn waits for its
        // kind before it lets the balloon scene land.
        CallAniNew(aniDriver, TypeAniRun::balloonDriver, true, 1.0f, 0, Modules::maxSpeedAni);
        FlyBalloon();
        return;
    }
    // After a crash behind the scene the screen cracks once the fall has played.
    if (Modules::statusGame == StatusGame::over && statusHero == StatusHero::fallB && clipEnded)
        ShowPanelCrack();
    // This is tried again every frame. A jump clip that ends in mid-air is refused by
    // SetReturnRunBasic until the kind changes or a landing forces the return.
    if (Modules::statusGame == StatusGame::play && clipEnded && !CheckAniRunBasic())
        SetReturnRunBasic(true);
}

// With autoReturn the call comes from a clip that ended and must respect jumps and falls. Landing
// passes false, because it has to be able to replace exactly those clips.
void HeroController::SetReturnRunBasic(bool autoReturn) {
    // ResetDown stands first so that it runs even when overBonusRoad already forbids the return.
    if (ResetDown(true, true) || overBonusRoad)
        return;
    if (autoReturn && !CheckAniAllowReturnRun())
        return;
    if (mesAniRunNow == TypeAniRun::callSkis) {
        // Off the mount clip straight into the board's run; no queued gesture is replayed.
        if (typeAniRun == TypeAniRun::runSkis || typeAniRun == TypeAniRun::runSkisMagnet)
            PlayRunClip();
        RemoveSpeedSlow();
        statusHero = StatusHero::run;
        return;
    }
    PlayRunClip();
    const bool onBoard =
        typeAniRun == TypeAniRun::runSkis || typeAniRun == TypeAniRun::runSkisMagnet;
    // Only board styles show this object again; on foot it is left as it is.
    if (onBoard && skisHide)
        skisHide->setActive(true);
    statusHero = StatusHero::run;
    // Last, because a replayed gesture may start its own clip, which the run clip would otherwise
    // replace at once.
    AutoControlLast();
}
