#pragma once
// The animation content of one world: clip files and animator files by content path, each read
// and checked once and then shared. A bad file throws a ContentError naming it and the field.

#include <map>
#include <memory>
#include <string>

#include "platform/animation/animator_controller.h"
#include "platform/animation/clip_set.h"

namespace tl {

class World;

class AnimationLibrary {
  public:
    std::shared_ptr<const ClipSet> clipSet(World& world, const std::string& path);
    std::shared_ptr<const AnimatorController> controller(World& world, const std::string& path);

  private:
    std::map<std::string, std::shared_ptr<const ClipSet>, std::less<>> clipSets_;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
};

}  // namespace tl
