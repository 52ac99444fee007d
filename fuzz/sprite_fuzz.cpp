// A sprite file on any bytes: its picture, painted, or a content error naming the file.

#include "fuzz_check.h"
#include "fuzz_content.h"
#include "platform/base/log.h"
#include "platform/scene/world.h"
#include "platform/ui/sprite_library.h"
#include "platform/ui/sprite_shapes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tl::fuzz::require;
    // Built on the first input and reused by later ones, so each run pays only for reading and
    // painting. The log sink that drops messages is set before the world is made.
    static tl::World& world = []() -> tl::World& {
        tl::Log::setSink([](tl::LogLevel, std::string_view) {});
        static tl::World shared;
        return shared;
    }();
    const auto error =
        tl::fuzz::readAsContent("sprites/fuzz.json", data, size, [](const tl::ContentDocument& d) {
            const tl::SpriteLibrary::Drawing drawing = tl::SpriteLibrary::read(world, d);
            const tl::Image picture =
                tl::paintShapes(drawing.width, drawing.height, drawing.shapes);
            // Four bytes a pixel: a picture of 3 by 2 must hold 24. The sides are checked for a
            // negative value first and widened before the product, so a large picture cannot
            // overflow int here.
            require(picture.width >= 0 && picture.height >= 0 &&
                        picture.rgba.size() == static_cast<std::size_t>(picture.width) *
                                                   static_cast<std::size_t>(picture.height) * 4,
                    "a picture holds its pixels");
        });
    require(!error || error->file() == "sprites/fuzz.json", "an error names the file");
    return 0;
}
