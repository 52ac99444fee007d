#include <gtest/gtest.h>

#include <set>

#include "platform/content/content_file.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_emitter.h"
#include "platform/scene/object.h"
#include "platform/scene/scene_builder.h"
#include "scene_bounds.h"
#include "support/content_fixture.h"

namespace tl::test {
namespace {

bool showsParticles(const GameObject& object) {
    return object.getComponentInChildren<ParticleEmitter>(true) != nullptr;
}

void collectModels(const GameObject& object, std::set<std::string>& out) {
    if (const MeshRenderer* shown = object.getComponent<MeshRenderer>(); shown && shown->model)
        out.insert(shown->model->file);
    for (int i = 0; i < object.childCount(); ++i)
        collectModels(object.child(i), out);
}

TEST_F(ContentTest, EveryModelFileParsesIntoParts) {
    const std::vector<std::string> models = files("models");
    ASSERT_GE(models.size(), 25u);
    for (const std::string& path : models) {
        SCOPED_TRACE(path);
        const MeshDescription mesh =
            MeshDescription::read(readContentFile(world.contentDirectory(), path));
        EXPECT_FALSE(mesh.parts.empty());
    }
}

TEST_F(ContentTest, EveryTemplateLoadsAndShowsModelsAndEveryModelIsShown) {
    std::set<std::string> shown;
    for (const std::string& path : files("templates")) {
        SCOPED_TRACE(path);
        std::set<std::string> own;
        collectModels(rig(path), own);
        // A blob shadow or a particle effect shows without a model.
        const bool shadow = rig(path).getComponentInChildren<BlobShadow>(true) != nullptr;
        EXPECT_FALSE(own.empty() && !shadow && !showsParticles(rig(path)))
            << "a template that shows nothing";
        shown.insert(own.begin(), own.end());
    }
    for (const std::string& model : files("models"))
        EXPECT_TRUE(shown.count(model)) << model << " is shown by no template";
}

TEST_F(ContentTest, RunnerRigHasTheBonesItemsAttachToAndAnEmptyBoardBone) {
    const GameObject& runner = rig(kRunner.templatePath);
    for (const char* bone :
         {"BoneSkis", "Hips", "Spine", "Head", "HandL", "HandR", "FootL", "FootR", "SpareSkis"}) {
        EXPECT_NE(runner.findDescendant(bone), nullptr) << bone;
    }
    // With no board mounted the board bone has no child: that is what shows the spare board,
    // which starts hidden so that it never doubles the board under the feet.
    ASSERT_NE(runner.findDescendant("BoneSkis"), nullptr);
    EXPECT_EQ(runner.findDescendant("BoneSkis")->childCount(), 0);
    const GameObject* spare = runner.findDescendant("SpareSkis");
    EXPECT_NE(spare->getComponent<MeshRenderer>(), nullptr);
    EXPECT_FALSE(spare->activeSelf());
}

TEST_F(ContentTest, ChaserHasTheRunnersLimbLayout) {
    const std::vector<std::string> runner = objectPaths(rig(kRunner.templatePath));
    const std::vector<std::string> chaser = objectPaths(rig(kChaser.templatePath));
    EXPECT_GE(chaser.size(), 15u);
    for (const std::string& path : chaser)
        EXPECT_NE(std::find(runner.begin(), runner.end(), path), runner.end()) << path;
}

// At rest the figures stand with their soles on their own ground (y 0), and the hoverboard's
// deck lies just under it, so the menu runner stands on the board rather than in or above it.
TEST_F(ContentTest, FiguresStandOnTheGroundAndTheBoardDeckMeetsTheirSoles) {
    for (const RiggedActor& actor : {kRunner, kChaser}) {
        Bounds bounds;
        measure(rig(actor.templatePath), bounds);
        EXPECT_NEAR(bounds.low.y, 0, 0.03) << actor.templatePath;
        EXPECT_GT(bounds.high.y, 3.0f) << actor.templatePath;
    }
    Bounds board;
    measure(rig("templates/skis_001.json"), board);
    EXPECT_NEAR(board.high.y, 0, 0.05);
    EXPECT_LT(board.low.y, -0.15f);
}

}  // namespace
}  // namespace tl::test
