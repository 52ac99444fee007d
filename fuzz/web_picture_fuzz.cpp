// A picture from the web on any bytes: decoded within its size limit and cut to what is shown,
// or refused. A crash, a hang or a picture larger than the limit is a finding.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "platform/web/web_picture.h"

namespace {

bool holdsPixels(const tl::Image& picture) {
    return picture.rgba.size() ==
           static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tl::fuzz::require;
    constexpr int kSide = 256;
    const auto picture =
        tl::decodeWebPicture(std::string_view(reinterpret_cast<const char*>(data), size), kSide);
    if (!picture)
        return 0;
    require(picture->width >= 1 && picture->width <= kSide && picture->height >= 1 &&
                picture->height <= kSide && holdsPixels(*picture),
            "a decoded picture is within the limit and holds its pixels");
    const tl::Image piece = tl::cropLowerLeft(*picture, 100, 60);
    require(piece.width <= 100 && piece.height <= 60 && piece.width <= picture->width &&
                piece.height <= picture->height && holdsPixels(piece),
            "the piece lies within the picture");
    return 0;
}
