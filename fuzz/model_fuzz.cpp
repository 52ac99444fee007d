// A model file on any bytes: its parts and their triangles, or a content error naming the file.
// Whatever is accepted builds into finite geometry, whole triangles only.

#include <cmath>

#include "fuzz_check.h"
#include "fuzz_content.h"
#include "platform/render/mesh_description.h"
#include "platform/render/mesh_geometry.h"

namespace {

bool finite(const tl::Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tl::fuzz::require;
    const auto error =
        tl::fuzz::readAsContent("models/fuzz.json", data, size, [](const tl::ContentDocument& d) {
            const std::vector<tl::MeshVertex> vertices =
                tl::buildMeshGeometry(tl::MeshDescription::read(d));
            require(vertices.size() % 3 == 0, "whole triangles only");
            for (const tl::MeshVertex& vertex : vertices)
                require(finite(vertex.position) && finite(vertex.normal), "finite geometry");
        });
    require(!error || error->file() == "models/fuzz.json", "an error names the file");
    return 0;
}
