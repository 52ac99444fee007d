#pragma once
// The runner's own small types: its state, the kind of clip it plays (which also decides what
// may follow what), and the side of its last contact. Every enum has its member names in order,
// for content and the state dump.

#include <array>
#include <string_view>

enum class StatusHero : int {
    idle = 0,
    run = 1,
    jump = 2,
    down = 3,
    left = 4,
    right = 5,
    fall = 6,
    fallA = 7,
    fallB = 8,
    fallC = 9,
};

inline constexpr std::array<std::string_view, 10> kStatusHeroNames{
    "idle", "run", "jump", "down", "left", "right", "fall", "fallA", "fallB", "fallC"};

// The clip kinds, grouped by family; the families are what the guards test (see IsRunKind and
// the others below), never a numeric range.
enum class TypeAniRun : int {
    none = 0,
    // run styles
    runNormal,
    runMagnet,
    runSkis,
    runSkisMagnet,
    runRocket,
    runRocketMagnet,
    runCable,
    runCableMagnet,
    runJumper,
    runBonus,
    // lane changes
    moveNormalLeft,
    moveMagnetLeft,
    moveSkisLeft,
    moveSkisMagnetLeft,
    moveRocketLeft,
    moveRocketMagnetLeft,
    moveCableLeft,
    moveCableMagnetLeft,
    moveNormalRight,
    moveMagnetRight,
    moveSkisRight,
    moveSkisMagnetRight,
    moveRocketRight,
    moveRocketMagnetRight,
    moveCableRight,
    moveCableMagnetRight,
    // jumps
    jumpNormal,
    jumpMagnet,
    jumpSkis,
    jumpSkisMagnet,
    jumpPower,
    jumpMagnetPower,
    jumpSkisPower,
    jumpSkisMagnetPower,
    // rolls
    downNormal,
    downMagnet,
    downSkis,
    downSkisMagnet,
    // falls and ends of flights
    fallNormal,
    fallMagnet,
    fallSkis,
    fallSkisMagnet,
    fallRocket,
    fallJumper,
    fallCable,
    // one-offs
    callSkis,
    balloonUp,
    balloonDriver,
    balloonDown,
    wallLeftSkis,
    wallLeftSkisMagnet,
    wallRightSkis,
    wallRightSkisMagnet,
    seeSideLeft,
    seeSideRight,
    idleMenu,
    dieFront,
    dieBack,
    dieBackScene,
    dieCatch,
};

inline constexpr int kTypeAniRunCount = static_cast<int>(TypeAniRun::dieCatch) + 1;

inline constexpr std::array<std::string_view, kTypeAniRunCount> kTypeAniRunNames{
    "none",
    "runNormal",
    "runMagnet",
    "runSkis",
    "runSkisMagnet",
    "runRocket",
    "runRocketMagnet",
    "runCable",
    "runCableMagnet",
    "runJumper",
    "runBonus",
    "moveNormalLeft",
    "moveMagnetLeft",
    "moveSkisLeft",
    "moveSkisMagnetLeft",
    "moveRocketLeft",
    "moveRocketMagnetLeft",
    "moveCableLeft",
    "moveCableMagnetLeft",
    "moveNormalRight",
    "moveMagnetRight",
    "moveSkisRight",
    "moveSkisMagnetRight",
    "moveRocketRight",
    "moveRocketMagnetRight",
    "moveCableRight",
    "moveCableMagnetRight",
    "jumpNormal",
    "jumpMagnet",
    "jumpSkis",
    "jumpSkisMagnet",
    "jumpPower",
    "jumpMagnetPower",
    "jumpSkisPower",
    "jumpSkisMagnetPower",
    "downNormal",
    "downMagnet",
    "downSkis",
    "downSkisMagnet",
    "fallNormal",
    "fallMagnet",
    "fallSkis",
    "fallSkisMagnet",
    "fallRocket",
    "fallJumper",
    "fallCable",
    "callSkis",
    "balloonUp",
    "balloonDriver",
    "balloonDown",
    "wallLeftSkis",
    "wallLeftSkisMagnet",
    "wallRightSkis",
    "wallRightSkisMagnet",
    "seeSideLeft",
    "seeSideRight",
    "idleMenu",
    "dieFront",
    "dieBack",
    "dieBackScene",
    "dieCatch",
};

enum class TypeCollider : int { top = 0, bottom = 1, right = 2, left = 3, front = 4, slower = 5 };

inline constexpr std::array<std::string_view, 6> kTypeColliderNames{"top",  "bottom", "right",
                                                                    "left", "front",  "slower"};

// ---- kind families ---------------------------------------------------------------------------

// The nine run clips a runner returns to (the bonus road's clip is not one of them).
constexpr bool IsRunKind(TypeAniRun kind) {
    return kind >= TypeAniRun::runNormal && kind <= TypeAniRun::runJumper;
}
constexpr bool IsJumpKind(TypeAniRun kind) {
    return kind >= TypeAniRun::jumpNormal && kind <= TypeAniRun::jumpSkisMagnetPower;
}
constexpr bool IsRollKind(TypeAniRun kind) {
    return kind >= TypeAniRun::downNormal && kind <= TypeAniRun::downSkisMagnet;
}
// Falls and the ends of flights, the hoverbike's included.
constexpr bool IsFallKind(TypeAniRun kind) {
    return kind >= TypeAniRun::fallNormal && kind <= TypeAniRun::fallCable;
}

constexpr std::string_view NameOf(TypeAniRun kind) {
    const auto index = static_cast<size_t>(kind);
    return index < kTypeAniRunNames.size() ? kTypeAniRunNames[index] : std::string_view{};
}
constexpr std::string_view NameOf(StatusHero status) {
    const auto index = static_cast<size_t>(status);
    return index < kStatusHeroNames.size() ? kStatusHeroNames[index] : std::string_view{};
}
constexpr std::string_view NameOf(TypeCollider side) {
    const auto index = static_cast<size_t>(side);
    return index < kTypeColliderNames.size() ? kTypeColliderNames[index] : std::string_view{};
}

static_assert(static_cast<int>(TypeAniRun::runJumper) - static_cast<int>(TypeAniRun::runNormal) ==
              8);
static_assert(static_cast<int>(TypeAniRun::jumpSkisMagnetPower) -
                  static_cast<int>(TypeAniRun::jumpNormal) ==
              7);
static_assert(static_cast<int>(TypeAniRun::downSkisMagnet) -
                  static_cast<int>(TypeAniRun::downNormal) ==
              3);
static_assert(static_cast<int>(TypeAniRun::fallCable) - static_cast<int>(TypeAniRun::fallNormal) ==
              6);
static_assert(kTypeAniRunCount == 61);
