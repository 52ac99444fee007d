#pragma once
// The small types the game state block is made of: the game state and item kinds, and the
// kinds of reference it keeps to scene objects, pictures and sounds.

#include <memory>
#include <string>

#include "platform/base/math.h"
#include "platform/scene/handle.h"

namespace tl {
class GameObject;
class AudioClip;
class Sprite;
class SoundPlayer;
}  // namespace tl

// ---- game state and item kinds -------------------------------------------------------------

enum class StatusGame : int {
    menu = 0,
    start = 1,
    play = 2,
    pause = 3,
    flyScene = 4,
    over = 5,
    bonusEffect = 6,
    stop = 7,
};

enum class TypeItems : int {
    coin = 0,
    key = 1,
    sneaker = 2,
    magnet = 3,
    jetpack = 4,
    trampoline = 5,
    xpoint = 6,
    hoverboard = 7,
    scoreBooster = 8,
    headStart = 9,
    mysteryBox = 10,
    hoverbike = 11,
    balloon = 12,
    missions = 13,
    challenge = 14,
    nextGate = 15,
    roadBonus = 16,
    boxBonus = 17,
    startTunner = 18,
    endTunner = 19,
};

// ---- references ----------------------------------------------------------------------------

// A scene object (or template) the block points at; empty until the scene hands it over and
// again once the object is destroyed.
using ObjectRef = tl::Handle<tl::GameObject>;
// A picture (icon, avatar) shared with the UI that shows it.
using Picture = std::shared_ptr<const tl::Sprite>;
// A sound clip and a sound player of the scene.
using SoundClip = std::shared_ptr<const tl::AudioClip>;
using SoundPlayerRef = tl::Handle<tl::SoundPlayer>;
// Two floats: a duration range (from, to), a screen size (width, height).
using Pair = tl::Vec2;

// One mission definition: its picture and the template of its token on the track.
struct ListMissionsClass {
    Picture icon;
    ObjectRef model;
};

// One challenge letter and the template of that letter on the track.
struct ListChallengeClass {
    std::string value;
    ObjectRef model;
};
