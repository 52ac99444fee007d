#include "platform/render/particle_emitter.h"

#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace tl {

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

// Only running emitters: one that is switched off is neither simulated nor shown.
std::vector<ParticleEmitter*> ParticleEmitter::withChildSystems() const {
    std::vector<ParticleEmitter*> found = gameObject().getComponentsInChildren<ParticleEmitter>();
    std::erase_if(found, [](const ParticleEmitter* e) { return !e->isActiveAndEnabled(); });
    return found;
}

void ParticleEmitter::Play() {
    played_ = true;
    for (ParticleEmitter* emitter : withChildSystems()) {
        emitter->simulation_.setSettings(static_cast<const ParticleSettings&>(*emitter));
        emitter->simulation_.play();
    }
}

void ParticleEmitter::Stop() {
    for (ParticleEmitter* emitter : withChildSystems())
        emitter->simulation_.stop();
}

bool ParticleEmitter::isPlaying() const {
    for (const ParticleEmitter* emitter : withChildSystems()) {
        if (emitter->simulation_.isPlaying())
            return true;
    }
    return false;
}

void ParticleEmitter::onStart() {
    if (playOnStart)
        Play();
}

void ParticleEmitter::onLateFrame() {
    simulation_.update(world().time().deltaTime, transform().localToWorld());
    if (destroyWhenDone && played_ && !isPlaying())
        world().destroy(gameObject());
}

}  // namespace tl
