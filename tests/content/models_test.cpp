#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "model_bounds.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/content_error.h"
#include "platform/scene/object.h"
#include "platform/scene/scene_builder.h"
#include "platform/scene/type_registry.h"
#include "support/content_fixture.h"

namespace tl::test {
namespace {

void collectModels(const ModelNode& node, std::set<std::string>& out) {
    if (!node.model.empty())
        out.insert(node.model);
    for (const ModelNode& child : node.children)
        collectModels(child, out);
}

void collectTypes(const nlohmann::json& object, std::set<std::string>& out) {
    for (const nlohmann::json& component : object.value("components", nlohmann::json::array()))
        out.insert(component.value("type", ""));
    for (const nlohmann::json& child : object.value("children", nlohmann::json::array()))
        collectTypes(child, out);
}

TEST_F(ContentTest, EveryModelFileParsesIntoParts) {
    const std::vector<std::string> models = files("models");
    ASSERT_GE(models.size(), 25u);
    for (const std::string& path : models) {
        SCOPED_TRACE(path);
        const MeshDescription mesh =
            MeshDescription::fromJson(SceneBuilder::readFile(world, path), path);
        EXPECT_FALSE(mesh.parts.empty());
    }
}

TEST_F(ContentTest, EveryTemplateShowsModelsThatParseAndEveryModelIsShown) {
    ModelFiles models(world);
    std::set<std::string> shown;
    for (const std::string& path : files("templates")) {
        SCOPED_TRACE(path);
        std::set<std::string> own;
        collectModels(tree(path), own);
        EXPECT_FALSE(own.empty()) << "a template that shows nothing";
        for (const std::string& model : own)
            EXPECT_FALSE(models.description(model).parts.empty()) << model;
        shown.insert(own.begin(), own.end());
    }
    for (const std::string& model : files("models"))
        EXPECT_TRUE(shown.count(model)) << model << " is shown by no template";
}

// The full scene load needs every component type a template names; a template that names a
// game type this test does not register is left to the checks above.
TEST_F(ContentTest, TemplatesLoadIntoAWorldOnceTheirComponentTypesAreKnown) {
    std::vector<std::string> waiting;
    int loaded = 0;
    for (const std::string& path : files("templates")) {
        std::set<std::string> types;
        const nlohmann::json document = SceneBuilder::readFile(world, path);
        for (const nlohmann::json& root : document.at("objects"))
            collectTypes(root, types);
        std::string missing;
        for (const std::string& type : types) {
            if (!ComponentRegistry::instance().find(type))
                missing += " " + type;
        }
        if (!missing.empty()) {
            waiting.push_back(path + " (needs" + missing + ")");
            continue;
        }
        // The scene builder and the tree the other checks read agree object for object.
        const GameObject& root = world.loadTemplate(path);
        ModelNode sketch = tree(path);
        EXPECT_EQ(root.name(), sketch.name) << path;
        std::vector<std::string> paths = nodePaths(sketch);
        paths.insert(paths.begin(), "");
        for (const std::string& child : paths) {
            const GameObject* object = child.empty() ? &root : root.findPath(child);
            ASSERT_NE(object, nullptr) << path << ": " << child;
            const MeshRenderer* shown = object->getComponent<MeshRenderer>();
            const std::string model = shown && shown->model ? shown->model->file : "";
            EXPECT_EQ(model, sketch.find(child)->model) << path << ": " << child;
        }
        ++loaded;
    }
    if (loaded == 0) {
        std::string list;
        for (const std::string& entry : waiting)
            list += "\n  " + entry;
        GTEST_SKIP() << "no template's component types are all registered yet:" << list;
    }
}

TEST_F(ContentTest, RunnerRigHasTheBonesItemsAttachToAndAnEmptyBoardBone) {
    ModelNode runner = tree(kRunner.templatePath);
    for (const char* bone :
         {"BoneSkis", "Hips", "Spine", "Head", "HandL", "HandR", "FootL", "FootR", "SpareSkis"}) {
        EXPECT_NE(runner.findDescendant(bone), nullptr) << bone;
    }
    // With no board mounted the board bone has no child: that is what shows the spare board.
    ASSERT_NE(runner.findDescendant("BoneSkis"), nullptr);
    EXPECT_TRUE(runner.findDescendant("BoneSkis")->children.empty());
    EXPECT_NE(runner.findDescendant("SpareSkis")->model, "");
}

TEST_F(ContentTest, ChaserHasTheRunnersLimbLayout) {
    const std::vector<std::string> runner = nodePaths(tree(kRunner.templatePath));
    const std::vector<std::string> chaser = nodePaths(tree(kChaser.templatePath));
    EXPECT_GE(chaser.size(), 15u);
    for (const std::string& path : chaser)
        EXPECT_NE(std::find(runner.begin(), runner.end(), path), runner.end()) << path;
}

// At rest the figures stand with their soles on their own ground (y 0), and the hoverboard's
// deck lies just under it, so the menu runner stands on the board rather than in or above it.
TEST_F(ContentTest, FiguresStandOnTheGroundAndTheBoardDeckMeetsTheirSoles) {
    ModelFiles models(world);
    for (const RiggedActor& actor : {kRunner, kChaser}) {
        Bounds bounds;
        measure(models, tree(actor.templatePath), Mat4{}, bounds);
        EXPECT_NEAR(bounds.low.y, 0, 0.03) << actor.templatePath;
        EXPECT_GT(bounds.high.y, 3.0f) << actor.templatePath;
    }
    Bounds board;
    measure(models, tree("templates/skis_001.json"), Mat4{}, board);
    EXPECT_NEAR(board.high.y, 0, 0.05);
    EXPECT_LT(board.low.y, -0.15f);
}

class ModelTreeErrors : public ContentTest {
  protected:
    void SetUp() override {
        ContentTest::SetUp();
        dir = std::filesystem::temp_directory_path() /
              ("tramloop-art-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        std::filesystem::create_directories(dir / "templates");
        world.setContentDirectory(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(ModelTreeErrors, FaultsNameTheFileAndTheField) {
    struct Case {
        const char* text;
        const char* field;
    };
    for (const Case& c : {
             Case{R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer"}]}]})",
                  "components[0].model"},
             Case{R"({"objects": [{"name": "A", "position": [0, "up", 0]}]})", "position"},
             Case{R"({"objects": [{"name": "A", "children": [{"position": [0, 0, 0]}]}]})",
                  "children[0].name"},
             Case{R"({"objects": [{"include": "templates/bad.json"}]})", "include"},
             Case{R"({"objects": []})", "objects"},
         }) {
        std::ofstream(dir / "templates/bad.json") << c.text;
        try {
            readModelTree(world, "templates/bad.json");
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const ContentError& error) {
            EXPECT_EQ(error.file(), "templates/bad.json") << c.text;
            EXPECT_NE(error.field().find(c.field), std::string::npos)
                << c.text << " -> " << error.what();
        }
    }
}

}  // namespace
}  // namespace tl::test
