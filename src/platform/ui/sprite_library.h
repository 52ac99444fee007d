#pragma once
// Sprite pictures by name, painted once and kept. A name is either a content file of shapes,
// "sprites/coin.json":
//   {"width": 64, "height": 64, "shapes": [ ...shapes as sprite_shapes.h lists... ]}
// (a bare list of shapes is read too, sized to their bounds), or a built-in shape:
// "shape:circle", "shape:rounded", "shape:ring", "shape:star", "shape:check". The empty name is
// no picture (a plain colour). Scenes check the sprites they name when they load (see
// UiImage); a name set at run time that cannot be painted is logged once and shows as no
// picture.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/render_types.h"

namespace tl {

class World;

class SpriteLibrary {
  public:
    explicit SpriteLibrary(World& world) : world_(world) {}

    // The picture for `name`; nullptr for the empty name or a faulty file.
    std::shared_ptr<const Image> find(std::string_view name);
    // Paints a sprite file's shapes; throws ContentError naming the file and the field.
    static Image load(World& world, const std::string& relativePath);
    // Throws ContentError when `name` is neither empty, a built-in shape nor a good file.
    static void check(World& world, std::string_view name);

  private:
    struct Drawing;
    static Drawing read(World& world, const std::string& relativePath);

    World& world_;
    std::map<std::string, std::shared_ptr<const Image>, std::less<>> pictures_;
};

}  // namespace tl
