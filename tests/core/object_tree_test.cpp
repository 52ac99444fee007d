// Object-tree presentation on small fixtures: the child search order, worn items on the bones
// of a rig, the floating "+N" effect and layer changes.

#include <string>

#include "platform/content/content_error.h"
#include "platform/ui/text.h"
#include "presentation_fixture.h"
#include "runner/ItemAddHero.h"

namespace {

using tl::GameObject;
using tl::Vec3;

// Positions, angles and scales pass through float rotations and divisions, so exact equality would
// be too strict. Checking each axis separately makes a failure name the one that is off.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
    EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

// ---- child search -------------------------------------------------------------------------

struct SearchCase {
    // It becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    const char* children;  // the children of "Root", as scene content
    const char* expected;  // path of the object found, "" for none
};

// PresentationWorld already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ChildSearch : public PresentationWorld, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(ChildSearch, FindsTheFirstMatchDepthFirstInChildOrder) {
    // The case supplies just the child array; the text around it makes a full scene with one root,
    // so each expected path starts with "Root".
    loadScene(std::string(R"({"objects": [{"name": "Root", "children": )") + GetParam().children +
              "}]}");
    const GameObject* found = Modules::GetChildGameObject(world.find("Root"), "Target");
    EXPECT_EQ(found ? found->path() : "", GetParam().expected);
}

// The first case rules out a level-by-level search, which would return Root/Target. The second
// rules out going to the deepest match first. The third shows that a whole branch is finished
// before the next sibling is tried.
INSTANTIATE_TEST_SUITE_P(
    Orders, ChildSearch,
    ::testing::Values(
        SearchCase{"AGrandchildBeforeALaterSiblingOfItsParent",
                   R"([{"name": "A", "children": [{"name": "Target"}]}, {"name": "Target"}])",
                   "Root/A/Target"},
        SearchCase{"AnEarlierChildBeforeADeeperOne",
                   R"([{"name": "Target"}, {"name": "A", "children": [{"name": "Target"}]}])",
                   "Root/Target"},
        SearchCase{"DeepInsideTheFirstBranch",
                   R"([{"name": "A", "children": [{"name": "B", "children": [{"name": "Target"}]}]},
                       {"name": "C", "children": [{"name": "Target"}]}])",
                   "Root/A/B/Target"},
        SearchCase{"InactiveChildrenCount",
                   R"([{"name": "A", "active": false, "children": [{"name": "Target"}]}])",
                   "Root/A/Target"},
        SearchCase{"NoneWhenNothingMatches", R"([{"name": "A", "children": [{"name": "B"}]}])",
                   ""}),
    [](const ::testing::TestParamInfo<SearchCase>& param) { return param.param.name; });

// The starting object is never a match itself, even when its name fits, and a null start gives
// null instead of a crash.
TEST_F(PresentationWorld, TheChildSearchLooksOnlyBelowTheObject) {
    GameObject& target = world.createObject("Target");
    EXPECT_EQ(Modules::GetChildGameObject(&target, "Target"), nullptr);
    EXPECT_EQ(Modules::GetChildGameObject(nullptr, "Target"), nullptr);
}

// ---- worn items ---------------------------------------------------------------------------

class WornItems : public PresentationWorld {
  protected:
    // The base SetUp must run first: it registers the component types and sets the content folder
    // that the scene and the template below depend on.
    void SetUp() override {
        PresentationWorld::SetUp();
        // A runner whose hand bone is scaled up, and a magnet placed on two runners' bones.
        loadScene(R"({"objects": [
            {"name": "Runner", "position": [1, 0, 5], "children": [
                {"name": "Hips", "position": [0, 1, 0], "children": [
                    {"name": "Spine", "position": [0, 0.5, 0], "children": [
                        {"name": "HandR", "position": [0.4, 0, 0], "rotation": [0, 0, 90],
                         "scale": 2}]}]}]}]})");
        // The three records cover a usable bone, a bone "Tail" that this rig lacks, and a second
        // "001" entry for Hips, which must never win over the first.
        writeContent("templates/magnet.json", R"({"objects": [
            {"name": "Magnet", "scale": [1, 1, 3], "components": [{"type": "ItemAddHero",
              "setupItem": [
                {"codeBody": "001", "nameBoneAdd": "HandR", "localPoint": [0, 0.2, 0],
                 "localAngle": [0, 90, 0], "localScale": [0.5, 0.5, 0.5]},
                {"codeBody": "002", "nameBoneAdd": "Tail"},
                {"codeBody": "001", "nameBoneAdd": "Hips"}]}],
             "children": [{"name": "Horseshoe"}]}]})");
        magnet = &world.loadTemplate("templates/magnet.json");
        runner = world.find("Runner");
        hand = world.find("Runner/Hips/Spine/HandR");
    }
    // Counts the objects in the trees of all roots, inactive ones included. The lambda receives
    // itself as an argument because it cannot refer to itself by name while it is being defined.
    int objectCount() const {
        int count = 0;
        const auto walk = [&](auto&& self, const GameObject& o) -> void {
            ++count;
            for (int i = 0; i < o.childCount(); ++i)
                self(self, o.child(i));
        };
        for (const auto& root : world.roots())
            walk(walk, *root);
        return count;
    }

    // These pointers do not own anything: the objects belong to the world, and SetUp fills them
    // anew for each test.
    GameObject* magnet = nullptr;
    GameObject* runner = nullptr;
    GameObject* hand = nullptr;
};

// The record supplies the bone, the local position and the local angles. The hand bone is scaled
// by 2, so the local scale has to become {0.5, 0.5, 1.5} for the item to keep its size of {1, 1,
// 3} in the world.
TEST_F(WornItems, TheItemHangsFromTheBoneOfTheFirstMatchingRecord) {
    GameObject* worn = Modules::SetModelUseItem(runner, "001", magnet, "itemMagnet", false);
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ(worn->path(), "Runner/Hips/Spine/HandR/itemMagnet");
    EXPECT_NE(worn->findChild("Horseshoe"), nullptr);
    ExpectNear(worn->transform().localPosition(), {0, 0.2f, 0});
    ExpectNear(worn->transform().localEulerAngles(), {0, 90, 0});
    // Without scaling the item keeps the template's own size under the scaled bone.
    ExpectNear(worn->transform().lossyScale(), {1, 1, 3});
    EXPECT_EQ(Modules::GetChildGameObject(runner, "itemMagnet"), worn);
}

// The record's factor is applied on top of the correction for the bone's scale: {0.5, 0.5, 1.5}
// times 0.5 gives {0.25, 0.25, 0.75}. Both items hang on the same bone, so that factor is the only
// difference between them.
TEST_F(WornItems, AutoScaleMultipliesTheLocalScaleByTheRecord) {
    const Vec3 plain =
        Modules::SetModelUseItem(runner, "001", magnet, "plain", false)->transform().localScale();
    const Vec3 scaled =
        Modules::SetModelUseItem(runner, "001", magnet, "scaled", true)->transform().localScale();
    ExpectNear(scaled, tl::scale(plain, {0.5f, 0.5f, 0.5f}));
}

// In order, the calls lack a record for "003", the bone that "002" names, the ItemAddHero data on
// the object passed as the item, and the runner. The equal object count proves that no half-placed
// copy stays in the world.
TEST_F(WornItems, NothingIsAttachedWithoutARecordABoneOrItemData) {
    const int before = objectCount();
    EXPECT_EQ(Modules::SetModelUseItem(runner, "003", magnet, "itemMagnet", true), nullptr);
    EXPECT_EQ(Modules::SetModelUseItem(runner, "002", magnet, "itemMagnet", true), nullptr);
    EXPECT_EQ(Modules::SetModelUseItem(runner, "001", hand, "itemMagnet", true), nullptr);
    EXPECT_EQ(Modules::SetModelUseItem(nullptr, "001", magnet, "itemMagnet", true), nullptr);
    EXPECT_EQ(objectCount(), before);
}

TEST_F(WornItems, RemovingTakesTheItemOffAtOnceSoItCanBeWornAgain) {
    Modules::SetModelUseItem(runner, "001", magnet, "itemMagnet", false);
    Modules::RemoveModelUseItem(runner, "itemMagnet");
    // No frame has run yet, so the item must have left the bone during the call itself. Otherwise
    // a search by name could still find the old item after a new one is put on.
    EXPECT_EQ(Modules::GetChildGameObject(runner, "itemMagnet"), nullptr);
    EXPECT_EQ(hand->childCount(), 0);

    GameObject* again = Modules::SetModelUseItem(runner, "001", magnet, "itemMagnet", false);
    EXPECT_EQ(Modules::GetChildGameObject(runner, "itemMagnet"), again);
    // A frame gives any delayed destruction of the old item time to finish; the new item of the
    // same name must survive it.
    runFrames(1);
    EXPECT_EQ(hand->childCount(), 1);
    Modules::RemoveModelUseItem(runner, "itemShoe");  // not worn: nothing happens
    EXPECT_EQ(hand->childCount(), 1);
}

// The item is returned so that the caller can show it again later, and a name that is not worn
// gives null.
TEST_F(WornItems, HidingKeepsTheItemButInactive) {
    GameObject* worn = Modules::SetModelUseItem(runner, "001", magnet, "itemMagnet", false);
    EXPECT_EQ(Modules::HideModelUseItem(runner, "itemMagnet"), worn);
    EXPECT_FALSE(worn->activeSelf());
    EXPECT_EQ(Modules::HideModelUseItem(runner, "itemShoe"), nullptr);
}

TEST_F(PresentationWorld, ABadPlacementRecordNamesItsFileAndField) {
    writeContent("templates/bad_item.json", R"({"objects": [{"name": "Shoe", "components": [
        {"type": "ItemAddHero", "setupItem": [{"codeBody": "001", "localPoint": "ankle"}]}]}]})");
    // EXPECT_THROW alone would not show the contents of the error, so it is caught here. FAIL ends
    // the test if loading succeeds.
    try {
        world.loadTemplate("templates/bad_item.json");
        FAIL() << "the template loaded";
    } catch (const tl::ContentError& error) {
        EXPECT_EQ(error.file(), "templates/bad_item.json");
        // Only the tail of the field path is required, index included, so the path may begin with
        // the object and component that hold the record.
        EXPECT_NE(error.field().find("setupItem[0].localPoint"), std::string::npos)
            << error.field();
    }
}

// ---- layers -------------------------------------------------------------------------------

TEST_F(PresentationWorld, SetLayerChangesTheObjectOrItsWholeTree) {
    loadScene(R"({"layers": ["HeroShow"], "objects": [{"name": "Hero", "children": [
        {"name": "Body", "children": [{"name": "Hat"}]}, {"name": "Board"}]}]})");
    GameObject& hero = *world.find("Hero");
    const int show = *world.layers().index("HeroShow");

    // Without the last flag only the object itself moves; its child stays on layer 0, where the
    // scene put it.
    Modules::SetLayer(&hero, "HeroShow", false);
    EXPECT_EQ(hero.layer(), show);
    EXPECT_EQ(world.find("Hero/Body")->layer(), 0);

    Modules::SetLayer(&hero, "HeroShow", true);
    for (const char* path : {"Hero", "Hero/Body", "Hero/Body/Hat", "Hero/Board"})
        EXPECT_EQ(world.find(path)->layer(), show) << path;

    // An unknown layer name leaves every layer as it is.
    Modules::SetLayer(&hero, "NoSuchLayer", true);
    // The tree flag is set and the deepest object is checked, so a failed lookup must stop before
    // any layer is written, not just skip the top object.
    EXPECT_EQ(world.find("Hero/Body/Hat")->layer(), show);
}

// ---- the "+N" effect ----------------------------------------------------------------------

TEST_F(PresentationWorld, TheAddPointEffectSitsUnderItsParentUntilItsTimeIsUp) {
    // The parent stands at x = 10 so that local and world positions differ: the expected {1, 2, 0}
    // is relative to it. The template's own turn of 30 degrees must be gone from the copy that is
    // shown.
    loadScene(R"({"objects": [{"name": "Effects", "position": [10, 0, 0]}]})");
    writeContent("templates/add_point.json",
                 R"({"objects": [{"name": "EffectAddPoint", "rotation": [0, 0, 30],
                                  "children": [{"name": "TextXPoint",
                                                "components": [{"type": "Text"}]}]}]})");
    // What is stored here is a template; each call makes a copy under the given parent and writes
    // the number into its TextXPoint child.
    Modules::panelEffectAddPoint = &world.loadTemplate("templates/add_point.json");
    GameObject& parent = *world.find("Effects");

    Modules::ShowPanelEffectAddPoint(5, {1, 2, 0}, &parent, 0.5f);
    ASSERT_EQ(parent.childCount(), 1);
    const GameObject& shown = parent.child(0);
    ExpectNear(shown.transform().localPosition(), {1, 2, 0});
    ExpectNear(shown.transform().localEulerAngles(), {0, 0, 0});
    const tl::GameObject* label = shown.findChild("TextXPoint");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getComponent<tl::Text>()->text(), "+5");

    // The effect lives for 0.5 s. Frames last up to 0.05 s, so the checks stand one step to either
    // side of the limit, where rounding of the clock cannot decide the result.
    advanceTo(0.45);
    EXPECT_EQ(parent.childCount(), 1);
    advanceTo(0.55);
    EXPECT_EQ(parent.childCount(), 0);
}

}  // namespace
