#pragma once
// A particle effect on a scene object. Its content fields are the effect's settings (duration,
// loop, rate, bursts, lifetime, speed, size, cone, colour over life, gravity). Emitters on
// child objects are its child systems: Play and Stop reach them too, and the effect is playing
// while any of them is. Particles are simulated in scaled time after the frame's animation and
// live in world space, so they trail behind a moving emitter.

#include <string_view>

#include "platform/render/particle_system.h"
#include "platform/render/render_member.h"

namespace tl {

class ParticleEmitter : public RenderMember<ParticleEmitter>, public ParticleSettings {
  public:
    static constexpr std::string_view kTypeName = "ParticleEmitter";
    static void describe(TypeBuilder<ParticleEmitter>& type);

    // ---- content fields beyond the settings -----------------------------------------------
    bool playOnStart = false;
    bool additive = false;  // added light (sparks) rather than blended smoke
    // The object goes once the effect has played and its last particle is gone (a burst
    // that removes itself).
    bool destroyWhenDone = false;

    // ---- control (this emitter and its child systems) -------------------------------------
    // Starts a cycle from the top with the current settings; live particles stay.
    void Play();
    // Stops emitting; live particles fade out on their own.
    void Stop();
    bool isPlaying() const;
    float duration() const { return ParticleSettings::duration; }

    // ---- drawing --------------------------------------------------------------------------
    const ParticleSystem& simulation() const { return simulation_; }

  protected:
    void onStart() override;
    void onLateFrame() override;

  private:
    ParticleSystem simulation_;
    bool played_ = false;
};

}  // namespace tl
