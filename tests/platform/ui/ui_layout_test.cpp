// Layout by anchors and pivots at more than one screen size, layout groups that stack wrapped
// texts, and the panels that stack on their 2D bodies.

#include <gtest/gtest.h>

#include <functional>

#include "platform/scene/object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/support/ui_world.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_body_2d.h"
#include "platform/ui/ui_group.h"
#include "platform/ui/ui_layout_group.h"
#include "platform/ui/ui_rect.h"

namespace tl {
namespace {

class UiLayoutTest : public UiWorld {
  protected:
    GameObject& canvas() {
        GameObject& root = world.createObject("Canvas");
        root.addComponent<Canvas>();
        return root;
    }
    static UiRect& element(World& w, GameObject& parent, const std::string& name, Vec2 anchorMin,
                           Vec2 anchorMax, Vec2 pivot, Vec2 size, Vec2 position) {
        GameObject& o = w.createObject(name, &parent);
        UiRect& rect = o.addComponent<UiRect>();
        rect.anchorMin = anchorMin;
        rect.anchorMax = anchorMax;
        rect.pivot = pivot;
        rect.sizeDelta = size;
        rect.setAnchoredPosition(position);
        return rect;
    }
};

void expectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
    EXPECT_NEAR(got.width, want.width, 0.01f);
    EXPECT_NEAR(got.height, want.height, 0.01f);
}

TEST_F(UiLayoutTest, AnchorsAndPivotsFollowTheScreen) {
    GameObject& root = canvas();
    // 100 x 50 in the top-right corner, 10 units in from both edges.
    UiRect& corner = element(world, root, "Corner", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10});
    // Stretched over the whole canvas less 20 units on each side.
    UiRect& panel = element(world, root, "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {});
    // Centred in the panel, pivot at its bottom-left, scaled twice.
    UiRect& badge = element(world, panel.gameObject(), "Badge", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                            {30, 20}, {5, 0});
    badge.transform().setLocalScale({2, 2, 1});
    const struct {
        int width, height;
        Rect corner, panel, badge;
    } screens[] = {
        // The reference screen: units are pixels.
        {480, 800, {370, 740, 100, 50}, {20, 20, 440, 760}, {245, 400, 60, 40}},
        // Twice the size: everything doubles.
        {960, 1600, {740, 1480, 200, 100}, {40, 40, 880, 1520}, {490, 800, 120, 80}},
        // Wider: the canvas follows the width (x1.25) and is 480 x 640 units.
        {600, 800, {462.5f, 725, 125, 62.5f}, {25, 25, 550, 750}, {306.25f, 400, 75, 50}},
    };
    for (const auto& screen : screens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        setScreen(screen.width, screen.height);
        frame();
        expectRect(corner.screenBounds(), screen.corner);
        expectRect(panel.screenBounds(), screen.panel);
        expectRect(badge.screenBounds(), screen.badge);
    }
}

// A dialog column: a title, a note that wraps and a button; the column fits its height.
TEST_F(UiLayoutTest, AWrappingTextPushesWhatFollowsAndTheGroupFitsItsContent) {
    GameObject& root = canvas();
    UiRect& column =
        element(world, root, "Column", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 0}, {});
    auto& group = column.gameObject().addComponent<UiLayoutGroup>();
    group.spacing = 10;
    group.padding = {20, 15};
    group.fitHeight = true;
    group.stretchChildren = false;
    const auto label = [&](const std::string& name, const std::string& words, Vec2 size) {
        UiRect& rect = element(world, column.gameObject(), name, {0.5f, 0.5f}, {0.5f, 0.5f},
                               {0.5f, 0.5f}, size, {40, 40});
        Text& text = rect.gameObject().addComponent<Text>();
        text.setText(words);
        text.size = 20;
        return &text;
    };
    label("Title", "TITLE", {260, 40});
    Text* note = label("Note", "one", {260, 30});
    UiRect& button = element(world, column.gameObject(), "Button", {0.5f, 0.5f}, {0.5f, 0.5f},
                             {0.5f, 0.5f}, {120, 50}, {});
    // A background behind the stack keeps its anchors: it covers the fitted column.
    UiRect& background =
        element(world, column.gameObject(), "Background", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {});
    background.ignoreLayout = true;
    frame();
    expectRect(background.screenBounds(), column.screenBounds());
    const Rect shortNote = note->gameObject().getComponent<UiRect>()->screenBounds();
    // 15 + 40 + 10 + 30 + 10 + 50 + 15, centred on the screen; children keep no own offset.
    expectRect(column.screenBounds(), {90, 400 - 85, 300, 170});
    expectRect(shortNote, {110, 400 + 85 - 15 - 40 - 10 - 30, 260, 30});
    expectRect(button.screenBounds(), {180, 400 - 85 + 15, 120, 50});

    note->setText("a note long enough to wrap over several lines in a column this narrow");
    frame();
    const Rect longNote = note->gameObject().getComponent<UiRect>()->screenBounds();
    const float grown = longNote.height - 30;
    EXPECT_GT(grown, 40);
    const Rect grownColumn = column.screenBounds();
    EXPECT_NEAR(grownColumn.height, 170 + grown, 0.01f);
    EXPECT_NEAR(longNote.y + longNote.height, grownColumn.y + grownColumn.height - 65, 0.01f);
    // The button moved down with the note and stays clear of it.
    EXPECT_NEAR(button.screenBounds().y + button.screenBounds().height + 10, longNote.y, 0.01f);
    EXPECT_TRUE(note->lastLayout().fits || note->lastLayout().quads.empty());

    // A row beside an icon: the text takes what the icon leaves and wraps there.
    UiRect& row = element(world, column.gameObject(), "Row", {0.5f, 0.5f}, {0.5f, 0.5f},
                          {0.5f, 0.5f}, {260, 40}, {});
    auto& across = row.gameObject().addComponent<UiLayoutGroup>();
    across.direction = LayoutDirection::horizontal;
    across.spacing = 8;
    across.stretchChildren = false;
    across.fitHeight = true;
    UiRect& icon = element(world, row.gameObject(), "Icon", {0.5f, 0.5f}, {0.5f, 0.5f},
                           {0.5f, 0.5f}, {40, 40}, {});
    UiRect& caption = element(world, row.gameObject(), "Caption", {0.5f, 0.5f}, {0.5f, 0.5f},
                              {0.5f, 0.5f}, {0, 0}, {});
    caption.gameObject().addComponent<Text>().setText(
        "follow us and earn a thousand coins for your next runs");
    frame();
    EXPECT_NEAR(icon.screenBounds().x, 110, 0.01f);
    EXPECT_NEAR(caption.screenBounds().x, 158, 0.01f);
    EXPECT_NEAR(caption.screenBounds().width, 260 - 48, 0.01f);
    EXPECT_GT(caption.screenBounds().height, 60);
    EXPECT_NEAR(row.screenBounds().height, caption.screenBounds().height, 0.01f);
    // With room to spare, a short caption and the icon sit in the middle of the row.
    caption.gameObject().getComponent<Text>()->setText("go");
    frame();
    const float used =
        caption.screenBounds().x + caption.screenBounds().width - icon.screenBounds().x;
    EXPECT_NEAR(icon.screenBounds().x - 110, 260 - used - (icon.screenBounds().x - 110), 0.01f);
    // The row comes last, under the button.
    EXPECT_NEAR(row.screenBounds().y + row.screenBounds().height + 10, button.screenBounds().y,
                0.01f);
}

// The layout keeps what it found on an object until the object's components change.
TEST_F(UiLayoutTest, ComponentsAddedOrRemovedAfterALayoutCountFromTheNextFrame) {
    GameObject& root = canvas();
    UiRect& rect =
        element(world, root, "Button", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {});
    Button& button = rect.gameObject().addComponent<Button>();
    frame();
    const Vec2 centre = rect.screenCentre();
    EXPECT_TRUE(ui->claimsPointer(centre));
    UiGroup& group = rect.gameObject().addComponent<UiGroup>();
    group.blocksTouches = false;
    frame();
    EXPECT_FALSE(ui->claimsPointer(centre)) << "a group that lets touches through, added";
    rect.gameObject().removeComponent(group);
    frame();
    EXPECT_TRUE(ui->claimsPointer(centre)) << "the group removed";
    // A picture added later takes the button's look too.
    const UiImage& image = rect.gameObject().addComponent<UiImage>();
    button.interactable = false;
    frame();
    EXPECT_EQ(image.tint, button.disabledColor);
}

TEST_F(UiLayoutTest, PanelsPushedDownRestOnEachOtherInTheirContainer) {
    GameObject& root = canvas();
    UiRect& container =
        element(world, root, "Column", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {200, 400}, {0, 100});
    UiRect& floor = element(world, container.gameObject(), "Floor", {0.5f, 0}, {0.5f, 0}, {0.5f, 1},
                            {200, 10}, {0, 0});
    floor.gameObject().addComponent<UiBoxCollider2D>();
    std::vector<UiBody2D*> panels;
    for (int i = 0; i < 3; ++i) {
        UiRect& panel =
            element(world, container.gameObject(), "Panel" + std::to_string(i), {0.5f, 0},
                    {0.5f, 0}, {0.5f, 0}, {180, 50}, {0, 80.0f + 90.0f * static_cast<float>(i)});
        panel.gameObject().addComponent<UiBoxCollider2D>();
        panels.push_back(&panel.gameObject().addComponent<UiBody2D>());
    }
    // Another container's floor higher up is not in this column's world.
    UiRect& elsewhere =
        element(world, root, "OtherFloor", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {400, 10}, {0, 150});
    elsewhere.gameObject().addComponent<UiBoxCollider2D>();
    frame();
    for (UiBody2D* panel : panels)
        panel->addForce({1, -7000});
    frames(120);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("panel " + std::to_string(i));
        const Vec3 p = panels[static_cast<size_t>(i)]->transform().localPosition();
        EXPECT_NEAR(p.y, 50.0f * static_cast<float>(i), 0.01f);
        EXPECT_NEAR(panels[static_cast<size_t>(i)]->velocity().y, 0, 0.5f);
        EXPECT_LT(std::fabs(p.x), 5.0f);
    }
    // The top panel closes: the one above the gap falls into it when pushed.
    world.destroy(panels[1]->gameObject());
    panels[2]->addForce({1, -7000});
    frames(60);
    EXPECT_NEAR(panels[2]->transform().localPosition().y, 50, 0.01f);
}

TEST_F(UiLayoutTest, AFloorStopsPanelsOnlyWhileItsColliderIsOn) {
    GameObject& root = canvas();
    UiRect& container =
        element(world, root, "Column", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {200, 400}, {0, 100});
    GameObject& floor = element(world, container.gameObject(), "Floor", {0.5f, 0}, {0.5f, 0},
                                {0.5f, 1}, {200, 10}, {0, 0})
                            .gameObject();
    UiRect& panel = element(world, container.gameObject(), "Panel", {0.5f, 0}, {0.5f, 0}, {0.5f, 0},
                            {180, 50}, {0, 100});
    panel.gameObject().addComponent<UiBoxCollider2D>();
    UiBody2D& body = panel.gameObject().addComponent<UiBody2D>();
    frames(5);
    UiBoxCollider2D* collider = nullptr;
    // Each change comes while the panels are running; the panel starts again from above.
    const struct {
        const char* change;
        std::function<void()> make;
        bool stops;
    } steps[] = {
        {"collider added", [&] { collider = &floor.addComponent<UiBoxCollider2D>(); }, true},
        {"collider disabled", [&] { collider->setEnabled(false); }, false},
        {"collider enabled again", [&] { collider->setEnabled(true); }, true},
        {"floor hidden", [&] { floor.setActive(false); }, false},
        {"floor shown again", [&] { floor.setActive(true); }, true},
        {"collider removed", [&] { floor.removeComponent(*collider); }, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        panel.setAnchoredPosition({0, 100});
        body.setVelocity({});
        step.make();
        body.addForce({0, -7000});
        frames(90);
        const float y = panel.anchoredPosition().y;
        if (step.stops) {
            EXPECT_NEAR(y, 0, 0.01f);
        } else {
            EXPECT_LT(y, -50);
        }
    }
}

TEST_F(UiLayoutTest, APanelMovedToAnotherContainerRestsOnThatContainersFloor) {
    GameObject& root = canvas();
    GameObject* columns[2];
    for (int i = 0; i < 2; ++i) {
        UiRect& column = element(world, root, "Column" + std::to_string(i), {0.5f, 0}, {0.5f, 0},
                                 {0.5f, 0}, {200, 400}, {0, 100});
        columns[i] = &column.gameObject();
        // The second column's floor is higher.
        element(world, *columns[i], "Floor", {0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {200, 10},
                {0, 40.0f * static_cast<float>(i)})
            .gameObject()
            .addComponent<UiBoxCollider2D>();
    }
    UiRect& panel =
        element(world, *columns[0], "Panel", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {180, 50}, {0, 100});
    panel.gameObject().addComponent<UiBoxCollider2D>();
    UiBody2D& body = panel.gameObject().addComponent<UiBody2D>();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE("column " + std::to_string(i));
        panel.gameObject().setParent(columns[i], false);
        panel.setAnchoredPosition({0, 100});
        body.setVelocity({});
        body.addForce({0, -7000});
        frames(90);
        EXPECT_NEAR(panel.anchoredPosition().y, 40.0f * static_cast<float>(i), 0.01f);
    }
}

}  // namespace
}  // namespace tl
