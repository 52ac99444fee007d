/*
 * Checks how World turns JSON files into objects, components and references, and how templates are
 * loaded and copied. Each test writes its files into a scratch folder, loads them through the
 * world and inspects the result. Recorder components note their lifecycle calls in the shared
 * journal(), which shows what actually ran and in which order. That journal outlives a single
 * test, so SetUp empties it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/content/content_error.h"
#include "platform/scene/world.h"
#include "support/recorder.h"

namespace tl::test {
namespace {

class Content : public ::testing::Test {
  protected:
    void SetUp() override {
        // Has to come before any load, since scenes name the component type as text.
        ComponentRegistry::instance().add<Recorder>();
        journal().clear();
        dir = std::filesystem::temp_directory_path() /
              ("tramloop-content-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // write() opens files but makes no folders, so the one for templates is created up front.
        std::filesystem::create_directories(dir / "templates");
        world.setContentDirectory(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
    }
    // The message of the ContentError that loading `name` throws.
    std::string loadError(const std::string& name) {
        try {
            world.loadScene(name);
        } catch (const ContentError& e) {
            return e.what();
        }
        // Returned as text so that a caller searching for a message fails and the load that
        // wrongly succeeded is easy to spot.
        return "no error";
    }
    std::filesystem::path dir;
    World world;
};

TEST_F(Content, SceneBuildsObjectsFieldsAndReferences) {
    write("templates/coin.json", R"({"objects": [{"name": "Coin", "layer": "MCG-Item",
        "components": [{"type": "Recorder", "label": "coin"}]}]})");
    write("panel.json", R"({"objects": [{"name": "Panel", "children": [{"name": "Label"}],
        "components": [{"type": "Recorder", "label": "panel", "target": "Panel/Label"}]}]})");
    // "Main" refers to objects further down its own tree, one of them from an included file, so
    // references can only be resolved once the whole tree exists. A leading @ names a template
    // file instead of a path in the scene.
    write("main.json", R"({"objects": [{"name": "Main", "position": [1, 2, 3], "scale": 2,
        "components": [{"type": "Recorder", "label": "main", "count": 4,
                        "target": "Main/Ui/Panel", "targets": ["Main/Ui", "@templates/coin.json"]}],
        "children": [{"name": "Ui", "children": [{"include": "panel.json", "active": false}]}]}]})");
    world.loadScene("main.json");

    GameObject* main = world.find("Main");
    ASSERT_NE(main, nullptr);
    // The scene is named after its file, without the extension.
    EXPECT_EQ(world.sceneName(), "main");
    // A single number for the scale applies to all three axes.
    EXPECT_EQ(main->transform().localScale(), (Vec3{2, 2, 2}));
    const Recorder* r = main->getComponent<Recorder>();
    EXPECT_EQ(r->count, 4);
    EXPECT_EQ(r->target.get(), world.find("Main/Ui/Panel"));
    ASSERT_EQ(r->targets.size(), 2u);
    EXPECT_EQ(r->targets[1]->name(), "Coin");
    // The referenced template exists as an object but is not active in the world.
    EXPECT_FALSE(r->targets[1]->activeInHierarchy());
    EXPECT_EQ(world.layers().name(r->targets[1]->layer()), "MCG-Item");
    // Fields write back in the form they were read.
    const ContentValue written = r->type().fields().write(r->type().owner(*r));
    EXPECT_EQ(*written.find("count"), ContentValue(4));
    // References are written as paths from the scene's root, not as they might look from the
    // component's own object.
    EXPECT_EQ(*written.find("target"), ContentValue("Main/Ui/Panel"));
    EXPECT_EQ(written.find("targets")->items()[0], ContentValue("Main/Ui"));

    // The included panel keeps references relative to its own file, and stays inactive.
    const GameObject* panel = world.find("Main/Ui/Panel");
    EXPECT_FALSE(panel->activeSelf());
    // Written as "Panel/Label" in its own file, although the label now sits at
    // Main/Ui/Panel/Label.
    EXPECT_EQ(panel->getComponent<Recorder>()->target.get(), panel->findChild("Label"));
    // Only the active objects were created; the template's component never ran.
    EXPECT_EQ(journal(), (std::vector<std::string>{"main:create", "main:enable"}));
}

TEST_F(Content, LoadingASceneReplacesAllButKeptRoots) {
    write("a.json", R"({"objects": [{"name": "A"}, {"name": "Kept"}]})");
    write("b.json", R"({"objects": [{"name": "B"}]})");
    world.loadScene("a.json");
    // Must be called before the next load, which clears the remaining roots.
    world.keepAcrossLoads(*world.find("Kept"));
    world.loadScene("b.json");
    EXPECT_EQ(world.find("A"), nullptr);
    EXPECT_NE(world.find("Kept"), nullptr);
    EXPECT_NE(world.find("B"), nullptr);
}

// Every other fault is in the content reader's error table (tests/content).
TEST_F(Content, ContentPathsStayInsideTheContentFolder) {
    // The last path starts inside the folder but goes one level down and two up, so looking only
    // at its beginning would not catch it.
    for (const char* outside : {"../etc/passwd", "/etc/passwd", "scenes/../../x.json"})
        EXPECT_NE(loadError(outside).find("expected a path inside the content folder"),
                  std::string::npos)
            << outside;
}

TEST_F(Content, TemplateCopiesRedirectInnerReferencesAndKeepOuterOnes) {
    // Created before the template is loaded, because the template refers to it by name.
    GameObject& outside = world.createObject("Outside");
    outside.transform().setLocalPosition({0, 5, 0});
    write("templates/hero.json", R"({"objects": [{"name": "Hero", "position": [1, 0, 0],
        "children": [{"name": "Hand"}],
        "components": [{"type": "Recorder", "label": "hero", "target": "Hero/Hand",
                        "targets": ["Outside"]}]}]})");
    GameObject& templ = world.loadTemplate("templates/hero.json");
    EXPECT_EQ(&templ, &world.loadTemplate("templates/hero.json"));  // loaded once

    // Local placement reads the template's position relative to the parent: (0, 5, 0) + (1, 0, 0)
    // = (1, 5, 0). World placement keeps (1, 0, 0) whatever the parent's position.
    GameObject& local = world.instantiate(templ, &outside, Placement::local);
    GameObject& placed = world.instantiate(templ, &outside, Placement::world);
    const Recorder* copy = local.getComponent<Recorder>();
    EXPECT_EQ(copy->label, "hero");
    // The reference points inside the template, so it must lead to this copy's own hand and not to
    // the template's.
    EXPECT_EQ(copy->target.get(), local.findChild("Hand"));
    EXPECT_EQ(copy->targets[0].get(), &outside);
    EXPECT_EQ(local.transform().position(), (Vec3{1, 5, 0}));
    EXPECT_EQ(placed.transform().position(), (Vec3{1, 0, 0}));
    // Two pairs for two copies; the template itself never logs anything.
    EXPECT_EQ(journal(), (std::vector<std::string>{"hero:create", "hero:enable", "hero:create",
                                                   "hero:enable"}));

    // Changing a copy leaves the template alone.
    local.getComponent<Recorder>()->label = "changed";
    EXPECT_EQ(templ.getComponent<Recorder>()->label, "hero");
}

TEST_F(Content, ADestroyedTemplateIsLoadedAfresh) {
    write("templates/coin.json", R"({"objects": [{"name": "Coin"}]})");
    // The world remembers loaded templates, so destroying one must also make it forget the old
    // object. Otherwise the load below would hand back memory already released by the step.
    world.destroy(world.loadTemplate("templates/coin.json"));
    world.step(0.02f);  // its memory goes at the end of the frame
    const GameObject& again = world.loadTemplate("templates/coin.json");
    EXPECT_FALSE(again.destroyed());
    EXPECT_EQ(again.name(), "Coin");
}

}  // namespace
}  // namespace tl::test
