// Model files are content: a faulty one is refused with its file and the field at fault, and a
// good one folds its groups into the parts.

#include "platform/render/mesh_description.h"

#include <gtest/gtest.h>

#include "platform/content/content_error.h"

namespace tl::test {
namespace {

TEST(MeshDescription, FaultyNodesNameTheFieldAtFault) {
    const struct {
        const char* json;
        const char* field;
    } cases[] = {
        {R"({"shape": "cone"})", "shape"},
        {R"({"shape": "box", "parts": [{"shape": "box"}]})", ""},
        {R"({"parts": []})", "parts"},
        {R"({"shape": "box", "size": [1, -1, 1]})", "size[1]"},
        {R"({"shape": "sphere", "segments": 2})", "segments"},
        {R"({"shape": "sphere", "rings": 65})", "rings"},
        // 2^32 + 3 would wrap to 3 if compared at the width of an int
        {R"({"shape": "sphere", "segments": 4294967299})", "segments"},
        {R"({"shape": "box", "color": "#12345"})", "color"},
        {R"({"parts": [{"shape": "box"}, {"shape": "box", "radius": -1}]})", "parts[1].radius"},
    };
    for (const auto& c : cases) {
        try {
            MeshDescription::read(parseContent("models/m.json", c.json));
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "models/m.json") << c.json;
            EXPECT_EQ(e.field(), c.field) << c.json;
        }
    }
}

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
