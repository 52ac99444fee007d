/*
 * Fills the sound fields of Modules from the world's AudioSystem in one pass: first the clips
 * listed in kClips, then the pool of players, then the music player. Each player is a component on
 * its own child of one holder object, and Modules is given its address. Without an AudioSystem
 * nothing is created or assigned, so the fields keep what they held before.
 */
#include "app/sound_handover.h"

#include <string>
#include <utility>

#include "core/Modules.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sound_player.h"
#include "platform/base/log.h"
#include "platform/scene/world.h"

namespace tl {
namespace {

// Enough voices for a coin chain over a jump, a swipe and a power-up sound at once.
constexpr int kPoolPlayers = 8;

// Each clip of the state block and the sound file it is synthesised from.
const std::pair<SoundClip*, const char*> kClips[] = {
    {&Modules::audioButton, "Button"},
    {&Modules::audioTapPlay, "TapPlay"},
    {&Modules::audioOpenBox, "OpenBox"},
    {&Modules::audioSwipeMove, "SwipeMove"},
    {&Modules::audioSwipeUp, "SwipeUp"},
    {&Modules::audioSwipeDown, "SwipeDown"},
    {&Modules::audioUpSkis, "UpSkis"},
    {&Modules::audioCollider, "Collider"},
    {&Modules::audioColliderDie, "ColliderDie"},
    {&Modules::audioSurprise, "Surprise"},
    {&Modules::audioShowMessage, "ShowMessage"},
    {&Modules::audioRocket, "Rocket"},
    {&Modules::audioCable, "Cable"},
    {&Modules::audioTrapoline, "Trapoline"},
    {&Modules::audioBrokenGlass, "BrokenGlass"},
    {&Modules::audioParReborn, "ParReborn"},
    {&Modules::audioParColSkis, "ParColSkis"},
    {&Modules::audioBonusText, "BonusText"},
    {&Modules::audioRoadBonus, "RoadBonus"},
    {&Modules::audioEatBonusBox, "EatBonusBox"},
    {&Modules::audioPoStart, "PoStart"},
    {&Modules::audioPoNear, "PoNear"},
    {&Modules::audioPoFar, "PoFar"},
};

// A missing clip is logged and handed back as null instead of stopping the handover, so the
// remaining names are still looked up.
std::shared_ptr<const AudioClip> clipNamed(const SoundLibrary& library, const char* name) {
    auto clip = library.find(name);
    if (!clip)
        Log::warning(std::string("sounds: no clip \"") + name + "\"; it stays silent");
    return clip;
}

}  // namespace

void handOverSounds(World& world) {
    const AudioSystem* audio = world.system<AudioSystem>();
    if (!audio)
        return;
    const SoundLibrary& library = audio->sounds();
    // The table holds the addresses of the Modules fields, so each assignment writes the field
    // itself; a name that is not found sets its field to null.
    for (const auto& [clip, name] : kClips)
        *clip = clipNamed(library, name);

    // The players outlive scene loads, like the loader's own objects.
    GameObject& holder = world.createObject("SoundPlayers");
    world.keepAcrossLoads(holder);
    // Emptied first so that a second call leaves 8 entries, Voice0 to Voice7, rather than 16.
    Modules::audioSource.clear();
    for (int i = 0; i < kPoolPlayers; ++i) {
        GameObject& voice = world.createObject("Voice" + std::to_string(i), &holder);
        Modules::audioSource.emplace_back(&voice.addComponent<SoundPlayer>());
    }
    // The music gets a player outside the pool, with its clip set once here; the pool voices are
    // left without one.
    GameObject& music = world.createObject("Music", &holder);
    SoundPlayer& musicPlayer = music.addComponent<SoundPlayer>();
    musicPlayer.setClip(clipNamed(library, "Background"));
    Modules::audioBackgrond = &musicPlayer;
}

}  // namespace tl
