#pragma once
// A material as content writes it and as game code swaps it on a renderer (the fence lights'
// red, green and yellow): colour, a picture by content path, emission, the light, fog and
// bending switches, and named numbers that components drive ("_Rotation").
//
//   {"color": "#ffffff", "texture": "pictures/sky.png", "emission": [0, 0, 0],
//    "lit": true, "fogged": true, "bends": true, "floats": {"_Rotation": 0}}

#include <map>
#include <string>
#include <string_view>

#include "platform/base/math.h"
#include "platform/scene/type_registry.h"

namespace tl {

// A picture in the content folder by path; content that names a missing file is refused at load.
struct PictureFile {
    std::string path;  // empty: none
    bool operator==(const PictureFile&) const = default;
};

struct MaterialSettings {
    static void describe(TypeBuilder<MaterialSettings>& type);

    Color color;
    PictureFile texture;  // a PNG or JPEG
    Color emission{0, 0, 0, 1};
    bool lit = true;
    bool fogged = true;
    bool bends = true;
    // Named numbers for the components that drive a material. The renderer itself reads one:
    // kRotation, degrees the model turns about its own vertical axis (the sky's slow turn).
    std::map<std::string, float, std::less<>> floats;
    static constexpr std::string_view kRotation = "_Rotation";

    float property(std::string_view name, float fallback = 0) const {
        const auto found = floats.find(name);
        return found == floats.end() ? fallback : found->second;
    }
    void setProperty(const std::string& name, float value) { floats[name] = value; }
};

}  // namespace tl
