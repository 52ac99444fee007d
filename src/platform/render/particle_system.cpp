/*
 * Simulates particles on the CPU from settings that are clamped, and turned into an emission cone,
 * when they are set. Each update first ages and moves the living, then emits what the step owes,
 * so new particles start moving in the next update. The steady rate and the timed bursts share one
 * particle cap. All randomness comes from one seeded generator, which makes the number and order
 * of draws part of the result.
 */
#include "platform/render/particle_system.h"

#include "platform/scene/field_traits.h"

namespace tl {

void ParticleBurst::describe(TypeBuilder<ParticleBurst>& type) {
    type.field("time", &ParticleBurst::time).field("count", &ParticleBurst::count);
}

void ColorKey::describe(TypeBuilder<ColorKey>& type) {
    type.field("time", &ColorKey::time).field("color", &ColorKey::color);
}

ParticleSystem::ParticleSystem(ParticleSettings settings)
    : random_(static_cast<std::uint32_t>(settings.seed)) {
    // With the seed stored first, setSettings sees no change and does not seed the generator a
    // second time.
    settings_.seed = settings.seed;
    setSettings(std::move(settings));
}

void ParticleSystem::setSettings(ParticleSettings settings) {
    if (settings.seed != settings_.seed)
        random_.seed(static_cast<std::uint32_t>(settings.seed));
    settings_ = std::move(settings);
    // A positive duration lets cycles advance, and a positive lifetime keeps the division in
    // collectSprites off zero.
    settings_.duration = std::max(settings_.duration, 1e-3f);
    settings_.maxParticles = std::max(settings_.maxParticles, 0);
    settings_.rate = std::max(settings_.rate, 0.0f);
    settings_.lifetimeMin = std::max(settings_.lifetimeMin, 1e-3f);
    settings_.lifetimeMax = std::max(settings_.lifetimeMax, settings_.lifetimeMin);
    cone_ = coneOf(settings_);
}

ParticleSystem::Cone ParticleSystem::coneOf(const ParticleSettings& settings) {
    Cone cone;
    cone.axis = settings.direction.normalized().lengthSquared() > 0
                    ? settings.direction.normalized()
                    : Vec3{0, 1, 0};
    // The helper must not be nearly parallel to the axis, or the cross product would shrink
    // towards zero; a steep axis therefore uses x.
    const Vec3 helper = std::fabs(cone.axis.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    cone.across1 = cross(cone.axis, helper).normalized();
    cone.across2 = cross(cone.axis, cone.across1);
    cone.maxAngle = std::clamp(settings.coneAngle, 0.0f, 180.0f) * kDegToRad;
    return cone;
}

void ParticleSystem::play() {
    emitting_ = true;
    playing_ = true;
    cycleTime_ = 0;
    // A new cycle drops the fraction of a particle left over from the last one.
    owedParticles_ = 0;
}

void ParticleSystem::stop(bool clear) {
    emitting_ = false;
    playing_ = false;
    if (clear)
        particles_.clear();
}

float ParticleSystem::uniform(float low, float high) {
    // A high bound below the low one is raised to it, as the distribution needs ordered bounds.
    return std::uniform_real_distribution<float>(low, std::max(low, high))(random_);
}

void ParticleSystem::update(float deltaTime, const Mat4& emitter) {
    if (deltaTime < 0 || !std::isfinite(deltaTime))
        return;
    if (!particles_.empty())
        live(deltaTime);
    if (emitting_) {
        emitOver(deltaTime, emitter);
    } else if (particles_.empty()) {
        playing_ = false;
    }
}

void ParticleSystem::live(float deltaTime) {
    // Gravity changes the velocity before the position moves, so this step's fall already counts
    // in its movement.
    const Lanes fall = lanesOf(settings_.gravity * deltaTime);
    // Age, retire and move in one pass, keeping the order of the living (they are drawn in it).
    auto kept = particles_.begin();
    for (Particle& p : particles_) {
        p.age += deltaTime;
        if (p.age >= p.lifetime)
            continue;
        p.velocity += fall;
        p.position += p.velocity * deltaTime;
        // Until the first particle retires, both point at the same element and no copy is needed.
        if (&*kept != &p)
            *kept = p;
        ++kept;
    }
    particles_.erase(kept, particles_.end());
}

void ParticleSystem::emitOver(float deltaTime, const Mat4& emitter) {
    // emit what this slice of the cycle owes; a cycle end may fall inside the slice
    float remaining = deltaTime;
    while (emitting_ && remaining > 0) {
        // With duration 1, cycle time 0.9 and a step of 0.25, a looping effect runs slices of 0.1
        // and 0.15; one that does not loop stops after the first.
        const float slice = std::min(remaining, settings_.duration - cycleTime_);
        const float from = cycleTime_;
        cycleTime_ += slice;
        remaining -= slice;
        for (const ParticleBurst& burst : settings_.bursts) {
            // The half-open range fires a burst on a slice boundary once, in the slice that starts
            // there.
            if (burst.time >= from && burst.time < cycleTime_)
                emit(burst.count, emitter);
        }
        // More than the cap can never be alive at once, and a bounded debt converts safely.
        owedParticles_ = std::min(owedParticles_ + settings_.rate * slice,
                                  static_cast<float>(settings_.maxParticles));
        // Whole particles go out and the fraction carries over: at rate 10, slices of 0.0625 owe
        // 0.625, then 1.25, which emits one and keeps 0.25.
        const int now = static_cast<int>(owedParticles_);
        owedParticles_ -= static_cast<float>(now);
        emit(now, emitter);
        if (cycleTime_ >= settings_.duration) {
            if (settings_.looping) {
                cycleTime_ = 0;
            } else {
                emitting_ = false;
            }
        }
        if (slice <= 0)
            break;
    }
}

void ParticleSystem::emit(int count, const Mat4& emitter) {
    const Cone& cone = cone_;
    // Particles beyond the cap are dropped, not owed to a later step.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < settings_.maxParticles;
         ++i) {
        const float tilt = uniform(0, cone.maxAngle);
        const float turn = uniform(0, 2 * kPi);
        const Vec3 local =
            cone.axis * std::cos(tilt) +
            (cone.across1 * std::cos(turn) + cone.across2 * std::sin(turn)) * std::sin(tilt);
        // Braced initialisation evaluates left to right, so the three draws keep a fixed order.
        const Vec3 offset = Vec3{uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)} * settings_.radius;
        Particle p;
        p.position = lanesOf(emitter.transformPoint(offset));
        // Normalizing after the transform keeps the emitter's scale out of the speed.
        p.velocity = lanesOf(emitter.transformVector(local).normalized() *
                             uniform(settings_.speedMin, settings_.speedMax));
        p.lifetime = uniform(settings_.lifetimeMin, settings_.lifetimeMax);
        p.size = uniform(settings_.sizeMin, settings_.sizeMax);
        particles_.push_back(p);
    }
}

Color ParticleSystem::colorAt(float life) const {
    const auto& keys = settings_.colorOverLife;
    if (keys.empty())
        return {};
    if (life <= keys.front().time)
        return keys.front().color;
    // Keys must be in ascending time. Between keys at 0.2 and 0.6, a life of 0.3 gives t = 0.25;
    // past the last key its colour holds.
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (life <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float t = span > 0 ? (life - keys[i - 1].time) / span : 1;
            const Color& a = keys[i - 1].color;
            const Color& b = keys[i].color;
            return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
        }
    }
    return keys.back().color;
}

void ParticleSystem::collectSprites(std::vector<ParticleSprite>& out) const {
    for (const Particle& p : particles_) {
        const float life = clamp01(p.age / p.lifetime);
        // Size runs linearly from birth to death: 0.2 with an end factor of 0.5 is 0.15 at half
        // life.
        out.push_back({vec3Of(p.position), p.size * lerp(1.0f, settings_.endSizeFactor, life),
                       colorAt(life)});
    }
}

}  // namespace tl
