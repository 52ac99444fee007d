/*
 * Offers the two side effects to content as fields and restarts the emitter on the side asked for.
 */
#include "runner/PlaySparksSkis.h"

#include "platform/render/particle_emitter.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"

void PlaySparksSkis::describe(tl::TypeBuilder<PlaySparksSkis>& type) {
    type.field("particleLeft", &PlaySparksSkis::particleLeft)
        .field("particleRight", &PlaySparksSkis::particleRight);
}

void PlaySparksSkis::PlayParticle(bool leftSide) {
    const tl::GameObject* effect = (leftSide ? particleLeft : particleRight).get();
    // A side left unset, or an object without an emitter, is skipped silently.
    if (auto* sparks = effect ? effect->getComponent<tl::ParticleEmitter>() : nullptr) {
        sparks->Stop();
        sparks->Play();
    }
}
