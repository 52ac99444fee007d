#pragma once
// The procedural models of one world by content path ("models/runner_001/torso.json"): each
// file is read and checked once, then shared by every renderer that shows it. Nothing here
// needs a GL context, so content loads and is validated in runs that draw nothing.

#include <map>
#include <memory>
#include <string>

#include "platform/render/mesh_description.h"

namespace tl {

class World;

struct Model {
    std::string file;  // content path, as content names it
    MeshDescription description;
};

class ModelLibrary {
  public:
    // Throws ContentError naming the file and field at fault.
    std::shared_ptr<const Model> model(const World& world, const std::string& path);
    std::size_t size() const { return models_.size(); }

  private:
    std::map<std::string, std::shared_ptr<const Model>, std::less<>> models_;
};

}  // namespace tl
