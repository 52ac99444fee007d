/*
 * Starts effects with their sound and, for the single-use kind, schedules their removal.
 * PlayParticle can be started again and again and leaves its object in place; DestroyParticle acts
 * once, in onStart. Both sound through Modules::PlayAudioClipFree, which is told whether the clip
 * belongs to a run of coins.
 */
#include "track/PlayParticle.h"

#include "core/Modules.h"
#include "platform/audio/clip_field.h"
#include "platform/base/random.h"
#include "platform/render/particle_emitter.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace {

// The coin sound is told apart by its name: it rises in pitch through a quick run of coins.
constexpr std::string_view kCoinSound = "EatCoin";

}  // namespace

void PlayParticle::describe(tl::TypeBuilder<PlayParticle>& type) {
    type.field("audioPlay", &PlayParticle::audioPlay);
}

// Only the first child is asked, so an effect whose first child has no emitter counts as not
// playing even while other children play.
bool PlayParticle::IsPlay() const {
    const tl::GameObject& self = gameObject();
    if (self.childCount() == 0)
        return false;
    const auto* first = self.child(0).getComponent<tl::ParticleEmitter>();
    return first && first->isPlaying();
}

void PlayParticle::Play(bool isCoins) {
    Modules::PlayAudioClipFree(audioPlay, isCoins);
    tl::GameObject& self = gameObject();
    self.setActive(true);
    for (int i = 0; i < self.childCount(); ++i) {
        if (auto* particles = self.child(i).getComponent<tl::ParticleEmitter>())
            particles->Play();
    }
}

void DestroyParticle::describe(tl::TypeBuilder<DestroyParticle>& type) {
    type.field("sound", &DestroyParticle::sound)
        .field("listSound", &DestroyParticle::listSound)
        .field("timeMore", &DestroyParticle::timeMore);
}

void DestroyParticle::onStart() {
    // The draw overwrites `sound`, so the coin test below looks at the clip really played. The
    // upper bound is left out: three clips give 0 to 2.
    if (!listSound.empty())
        sound = listSound[static_cast<size_t>(
            tl::Random::range(0, static_cast<int>(listSound.size())))];
    Modules::PlayAudioClipFree(sound, sound && sound->name() == kCoinSound);
    if (timeMore < 0)
        return;
    const auto* particles = gameObject().getComponent<tl::ParticleEmitter>();
    // A duration of 1.5 with timeMore 0.5 removes the object after 2 seconds; without an emitter
    // on this same object only timeMore counts.
    world().destroy(gameObject(), timeMore + (particles ? particles->duration() : 0.0f));
}
