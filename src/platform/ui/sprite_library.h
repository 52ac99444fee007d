#pragma once
// Sprite pictures by name, painted once and kept. A name is either a content file of shapes,
// "sprites/coin.json":
//   {"width": 64, "height": 64, "shapes": [ ...shapes as sprite_shapes.h lists... ]}
// (a bare list of shapes is read too, sized to their bounds), or a built-in shape:
// "shape:circle", "shape:rounded", "shape:ring", "shape:star", "shape:check". The empty name is
// no picture (a plain colour). Scenes check the sprites they name when they load, and so does
// UiImage::setSprite at run time: a sprite that cannot be painted is a ContentError, never a
// blank picture.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/content/content_document.h"
#include "platform/render/render_types.h"

namespace tl {

class World;
struct SpriteShape;  // sprite_shapes.h

class SpriteLibrary {
  public:
    explicit SpriteLibrary(World& world) : world_(world) {}

    // The picture for `name`, painted once; nullptr for the empty name. A name that cannot be
    // painted throws ContentError.
    std::shared_ptr<const Image> find(std::string_view name);
    // Paints a sprite file's shapes; throws ContentError naming the file and the field.
    static Image load(World& world, const std::string& relativePath);
    // Throws ContentError when `name` is neither empty, a built-in shape nor a good file.
    static void check(World& world, std::string_view name);

    // A sprite file's size and shapes, checked (nothing is painted).
    struct Drawing {
        int width = 0, height = 0;
        std::vector<SpriteShape> shapes;
    };
    static Drawing read(World& world, const ContentDocument& document);

  private:
    static Drawing read(World& world, const std::string& relativePath);

    World& world_;
    std::map<std::string, std::shared_ptr<const Image>, std::less<>> pictures_;
};

}  // namespace tl
