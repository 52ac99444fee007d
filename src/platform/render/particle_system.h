#pragma once
// A particle effect simulated on the CPU: an emitter with a steady rate and timed bursts that
// throws particles into a cone with a lifetime, speed, size, colour over life and gravity.
// The same seed and the same steps give the same particles, so effects are testable.

#include <cstdint>
#include <random>
#include <vector>

#include "platform/base/lanes.h"
#include "platform/base/math.h"
#include "platform/render/render_types.h"
#include "platform/scene/type_registry.h"

namespace tl {

struct ParticleBurst {
    static void describe(TypeBuilder<ParticleBurst>& type);
    float time = 0;  // seconds into each cycle
    int count = 10;
};

struct ColorKey {
    static void describe(TypeBuilder<ColorKey>& type);
    float time = 0;  // 0 at birth, 1 at death
    Color color;
};

struct ParticleSettings {
    // emission
    float duration = 1;  // length of one cycle in seconds
    bool looping = true;
    float rate = 10;  // particles per second
    std::vector<ParticleBurst> bursts;
    int maxParticles = 500;
    // birth
    float lifetimeMin = 1, lifetimeMax = 1;
    float speedMin = 1, speedMax = 1;
    float sizeMin = 0.2f, sizeMax = 0.2f;
    Vec3 direction{0, 1, 0};  // cone axis in the emitter's space
    float coneAngle = 25;     // degrees from the axis
    float radius = 0;         // birth points spread over a sphere this big
    // over life
    std::vector<ColorKey> colorOverLife;  // empty: white
    float endSizeFactor = 1;              // size at death as a share of the birth size
    Vec3 gravity{0, 0, 0};                // metres per second squared, world space
    std::uint64_t seed = 1;
};

class ParticleSystem {
  public:
    explicit ParticleSystem(ParticleSettings settings = {});
    // New settings for the particles to come; live ones keep going. A new seed restarts the
    // random sequence.
    void setSettings(ParticleSettings settings);

    // control
    void play();                    // starts a cycle from the beginning; live particles stay
    void stop(bool clear = false);  // stops emitting; `clear` also removes live particles
    // Emitting, or a finished cycle's particles still alive (like an effect still showing).
    bool isPlaying() const { return emitting_ || (playing_ && !particles_.empty()); }
    bool isEmitting() const { return emitting_; }
    // Nothing to simulate: not emitting, and no particle alive.
    bool isIdle() const { return !emitting_ && particles_.empty(); }
    float duration() const { return settings_.duration; }
    float time() const { return cycleTime_; }

    // simulation: `emitter` places new particles (they then live in world space)
    void update(float deltaTime, const Mat4& emitter);

    // drawing
    std::size_t count() const { return particles_.size(); }
    void collectSprites(std::vector<ParticleSprite>& out) const;

    const ParticleSettings& settings() const { return settings_; }

  private:
    struct Particle {
        Lanes position{};  // in lanes: every frame moves every particle
        Lanes velocity{};
        float age = 0;
        float lifetime = 1;
        float size = 1;
    };

    // The cone new particles leave in, in the emitter's space: worked out with the settings.
    struct Cone {
        Vec3 axis;
        Vec3 across1, across2;  // two directions across the axis, for spreading inside it
        float maxAngle = 0;     // radians from the axis
    };
    static Cone coneOf(const ParticleSettings& settings);

    // One step of the living: they age, those at the end of their life go, the others move.
    void live(float deltaTime);
    // Emits what a step of the cycle owes, by rate and bursts.
    void emitOver(float deltaTime, const Mat4& emitter);
    void emit(int count, const Mat4& emitter);
    Color colorAt(float life) const;
    float uniform(float low, float high);

    ParticleSettings settings_;
    Cone cone_;
    std::mt19937 random_;
    std::vector<Particle> particles_;
    bool emitting_ = false;
    bool playing_ = false;
    float cycleTime_ = 0;
    float owedParticles_ = 0;
};

}  // namespace tl
