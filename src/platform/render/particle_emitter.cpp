#include "platform/render/particle_emitter.h"

#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace tl {
namespace {

// Offers `visit` the running emitters of `object` and of its active children, depth first, until
// it returns true; true when it did. One that is switched off is neither simulated nor shown.
// A walk rather than a list: a burst that removes itself asks whether it still plays every frame.
template <class Visit>
bool anyRunningEmitter(const GameObject& object, const Visit& visit) {
    if (!object.activeInHierarchy())
        return false;
    for (const auto& component : object.components()) {
        if (component->destroyed())
            continue;
        ParticleEmitter* emitter = componentCast<ParticleEmitter>(*component);
        if (emitter && emitter->isActiveAndEnabled() && visit(*emitter))
            return true;
    }
    for (int i = 0; i < object.childCount(); ++i) {
        if (anyRunningEmitter(object.child(i), visit))
            return true;
    }
    return false;
}

}  // namespace

void ParticleEmitter::describe(TypeBuilder<ParticleEmitter>& type) {
    type.field("duration", &ParticleSettings::duration)
        .field("loop", &ParticleSettings::looping)
        .field("rate", &ParticleSettings::rate)
        .field("bursts", &ParticleSettings::bursts)
        .field("maxParticles", &ParticleSettings::maxParticles)
        .field("lifetimeMin", &ParticleSettings::lifetimeMin)
        .field("lifetimeMax", &ParticleSettings::lifetimeMax)
        .field("speedMin", &ParticleSettings::speedMin)
        .field("speedMax", &ParticleSettings::speedMax)
        .field("sizeMin", &ParticleSettings::sizeMin)
        .field("sizeMax", &ParticleSettings::sizeMax)
        .field("direction", &ParticleSettings::direction)
        .field("coneAngle", &ParticleSettings::coneAngle)
        .field("radius", &ParticleSettings::radius)
        .field("colorOverLife", &ParticleSettings::colorOverLife)
        .field("endSizeFactor", &ParticleSettings::endSizeFactor)
        .field("gravity", &ParticleSettings::gravity)
        .field("seed", &ParticleSettings::seed)
        .field("playOnStart", &ParticleEmitter::playOnStart)
        .field("additive", &ParticleEmitter::additive)
        .field("destroyWhenDone", &ParticleEmitter::destroyWhenDone)
        .operation("Play", &ParticleEmitter::Play)
        .operation("Stop", &ParticleEmitter::Stop);
}

void ParticleEmitter::Play() {
    played_ = true;
    anyRunningEmitter(gameObject(), [](ParticleEmitter& emitter) {
        emitter.simulation_.setSettings(static_cast<const ParticleSettings&>(emitter));
        emitter.simulation_.play();
        return false;
    });
}

void ParticleEmitter::Stop() {
    anyRunningEmitter(gameObject(), [](ParticleEmitter& emitter) {
        emitter.simulation_.stop();
        return false;
    });
}

bool ParticleEmitter::isPlaying() const {
    return anyRunningEmitter(gameObject(), [](const ParticleEmitter& emitter) {
        return emitter.simulation_.isPlaying();
    });
}

void ParticleEmitter::onStart() {
    if (playOnStart)
        Play();
}

void ParticleEmitter::onLateFrame() {
    // Most effects wait for their next play; only new particles are placed by the emitter, so
    // one that emits nothing needs no placement worked out.
    if (!simulation_.isIdle()) {
        static const Mat4 kUnused;
        simulation_.update(world().time().deltaTime,
                           simulation_.isEmitting() ? transform().localToWorld() : kUnused);
    }
    if (destroyWhenDone && played_ && !isPlaying())
        world().destroy(gameObject());
}

}  // namespace tl
