// A model file folds its groups into the parts (its faults are in the content reader's error
// table, tests/content).

#include "platform/render/mesh_description.h"

#include <gtest/gtest.h>


namespace tl::test {
namespace {

TEST(MeshDescription, AGroupsPlacementAndTintReachItsParts) {
    const MeshDescription mesh = MeshDescription::read(
        parseContent("models/m.json", R"({"position": [1, 0, 0], "color": [0.5, 1, 1],
            "parts": [{"shape": "sphere", "segments": 64, "color": [0.5, 0.5, 1, 1]}]})"));
    ASSERT_EQ(mesh.parts.size(), 1u);
    EXPECT_EQ(mesh.parts[0].segments, 64);
    EXPECT_FLOAT_EQ(mesh.parts[0].color.r, 0.25f);
    EXPECT_FLOAT_EQ(mesh.parts[0].color.g, 0.5f);
    EXPECT_EQ(mesh.parts[0].placement.transformPoint({0, 0, 0}), (Vec3{1, 0, 0}));
}

}  // namespace
}  // namespace tl::test
