#pragma once
// A picture the interface hands around (icons, avatars): a content sprite by name
// ("sprites/items/magnet.json") or a picture made at run time (a downloaded avatar). An image
// shows it with UiImage::show.

#include <memory>
#include <string>

#include "platform/render/render_types.h"

namespace tl {

class Sprite {
  public:
    static std::shared_ptr<const Sprite> named(std::string name) {
        return std::shared_ptr<const Sprite>(new Sprite(std::move(name), nullptr));
    }
    static std::shared_ptr<const Sprite> made(std::shared_ptr<const Image> picture) {
        return std::shared_ptr<const Sprite>(new Sprite({}, std::move(picture)));
    }

    // The content sprite; "" for a picture made at run time.
    const std::string& name() const { return name_; }
    const std::shared_ptr<const Image>& picture() const { return picture_; }

  private:
    Sprite(std::string name, std::shared_ptr<const Image> picture)
        : name_(std::move(name)), picture_(std::move(picture)) {}

    std::string name_;
    std::shared_ptr<const Image> picture_;
};

}  // namespace tl
