// One-shot sounds through the shared pool of players, with the rising pitch of quick coin runs,
// and looping music on an object's own player.

#include <algorithm>

#include "core/Modules.h"
#include "platform/audio/sound_player.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace {

// A coin sound at most this often; a coin within the chain gap raises the pitch. Times are game
// seconds in double, compared with a margin far below a frame: the clock adds up float frame
// lengths (five steps of 0.02f make 0.09999999776 s), and coins exactly a tenth apart must all
// sound, after an hour of play as in the first minute.
constexpr double kCoinSoundSpacing = 0.1;
constexpr double kCoinChainGap = 0.5;
constexpr double kClockMargin = 1e-6;

// A pool player that can play now: alive, active and enabled.
bool Usable(const SoundPlayerRef& player) {
    return player && player->isActiveAndEnabled();
}

tl::SoundPlayer* FirstIdlePlayer() {
    for (const SoundPlayerRef& player : Modules::audioSource) {
        if (Usable(player) && !player->isPlaying())
            return player.get();
    }
    return nullptr;
}

// The game clock, read from the world the pool lives in; none without a usable player.
const tl::Time* PoolClock() {
    const auto found =
        std::find_if(Modules::audioSource.begin(), Modules::audioSource.end(), Usable);
    return found == Modules::audioSource.end() ? nullptr : &(*found)->world().time();
}

void AdvanceCoinChain(double now) {
    const bool newChain =
        Modules::oldTime == 0 || now - Modules::oldTime >= kCoinChainGap - kClockMargin;
    Modules::oldTime = now;
    Modules::pitchCoin =
        newChain ? Modules::minPitchCoin
                 : std::min(Modules::pitchCoin + Modules::numChangePith, Modules::maxPitchCoin);
}

}  // namespace

void Modules::PlayAudioClipFree(const SoundClip& audio, bool typeCoin) {
    if (!audio || volumeAction < 1)
        return;
    const tl::Time* clock = PoolClock();
    if (!clock)
        return;
    const double now = clock->time;
    if (typeCoin) {
        if (now - oldTimePlayCoin < kCoinSoundSpacing - kClockMargin)
            return;
        AdvanceCoinChain(now);
    }
    tl::SoundPlayer* player = FirstIdlePlayer();
    if (!player)
        return;  // every player busy: the sound is dropped
    player->setClip(audio);
    player->setPitch(typeCoin ? pitchCoin : 1.0f);
    if (typeCoin)
        oldTimePlayCoin = now;
    player->Play();
}

void Modules::PlayAudioClipLoop(const SoundClip& audio, tl::GameObject* tran) {
    if (!tran)
        return;
    tl::SoundPlayer* player = tran->getComponent<tl::SoundPlayer>();
    if (!player)
        player = &tran->addComponent<tl::SoundPlayer>();
    player->setClip(audio);
    player->setVolume(static_cast<float>(volumeBackground));
    player->setLoop(true);
    player->Play();
}
