#pragma once
// Pooled effects: PlayParticle is an effect the pools reuse (the particle systems of its
// children, with a sound); DestroyParticle is an effect made for one use that sounds once and
// removes itself when its particles are done.

#include <string_view>
#include <vector>

#include "core/ModulesTypes.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

class PlayParticle : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "PlayParticle";
    static void describe(tl::TypeBuilder<PlayParticle>& type);

    // ---- editor values --------------------------------------------------------------------
    SoundClip audioPlay;

    // ---- operations -----------------------------------------------------------------------
    // The particle system of its first child is playing.
    bool IsPlay() const;
    // Sounds audioPlay (`isCoins`: as a coin of a quick run, rising in pitch) and starts the
    // particle systems of all its children.
    void Play(bool isCoins);
};

class DestroyParticle : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "DestroyParticle";
    static void describe(tl::TypeBuilder<DestroyParticle>& type);

    // ---- editor values --------------------------------------------------------------------
    SoundClip sound;
    // One of these is drawn in place of `sound` when there are any.
    std::vector<SoundClip> listSound;
    // Extra life after its particle system's duration; negative keeps the object.
    float timeMore = 0;

  protected:
    void onStart() override;
};
