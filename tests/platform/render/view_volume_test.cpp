// Leaving out models the camera cannot see: near and far planes, the sides, and the reach the
// world bending adds. A wrong "hidden" loses a model from the picture, so the edges matter.

#include "platform/render/view_volume.h"

#include <gtest/gtest.h>

#include "support/scene_fixture.h"

namespace tl::test {
namespace {

TEST(ViewVolume, ShowsWhatReachesThePictureAndNothingElse) {
    const WorldBend curved{true, -0.01f, 0, 0, 0};
    const struct {
        const char* what;
        Vec3 centre;
        float radius;
        WorldBend bend;
        bool shown;
    } cases[] = {
        {"straight ahead", {0, 0, -10}, 1, {}, true},
        {"behind the camera", {0, 0, 5}, 1, {}, false},
        {"straddling the near plane", {0, 0, 0.5f}, 1, {}, true},
        {"beyond the far plane", {0, 0, -1100}, 1, {}, false},
        {"reaching back over the far plane", {0, 0, -1000.5f}, 1, {}, true},
        {"far off to the right", {50, 0, -10}, 1, {}, false},
        {"far below", {0, -50, -10}, 1, {}, false},
        {"overlapping the right edge", {6.5f, 0, -10}, 1, {}, true},
        {"off to the right and left straight", {50, 0, -60}, 1, {}, false},
        {"off to the right but bent into view", {50, 0, -60}, 1, curved, true},
    };
    for (const auto& c : cases) {
        const ViewVolume volume{60, 1, 0.3f, 1000, c.bend};
        EXPECT_EQ(volume.mayShow(c.centre, c.radius), c.shown) << c.what;
    }
}

TEST_F(SceneRenderTest, ModelsOutsideTheViewCostNoDraw) {
    loadLitScene(R"({"name": "Behind", "position": [0, 0, -6], "components": [
                      {"type": "MeshRenderer", "model": "models/cube.json"}]})");
    frame();
    EXPECT_EQ(render->lastDrawCalls(), 0);
    world.find("Behind")->transform().setPosition({0, 0, 6});
    frame();
    EXPECT_EQ(render->lastDrawCalls(), 1);
}

}  // namespace
}  // namespace tl::test
