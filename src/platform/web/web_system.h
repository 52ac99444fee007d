#pragma once
// The world's link to the web: at the start of every frame it moves the current web client's
// transfers on, so waiting routines see finished requests in the same frame. It never waits.

#include "platform/scene/world.h"

namespace tl {

class WebClient;

class WebSystem : public WorldSystem {
  public:
    explicit WebSystem(WebClient& client) : client_(client) {}
    void beginFrame(World&) override;

  private:
    WebClient& client_;
};

}  // namespace tl
