#pragma once
// The world's link to the outside services: at the start of each frame it hands the services'
// waiting answers to the game, and at the end of each frame it closes the frame for them.

#include "platform/scene/world.h"

namespace tl {

class ServicesSystem : public WorldSystem {
  public:
    ServicesSystem() = default;
    ServicesSystem(const ServicesSystem&) = delete;
    ServicesSystem& operator=(const ServicesSystem&) = delete;
    // Answers still waiting belong to this world's game; they are not delivered to another.
    ~ServicesSystem() override;

    void beginFrame(World& world) override;
    void endFrame(World& world) override;
};

}  // namespace tl
