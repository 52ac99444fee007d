// Controls driven by scripted touches and keys through the real input and UI systems.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/content/content_error.h"
#include "platform/scene/object.h"
#include "platform/storage/temp_dir.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite_library.h"
#include "platform/ui/support/ui_world.h"
#include "platform/ui/text.h"
#include "platform/ui/text_input.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_group.h"
#include "platform/ui/ui_mask.h"
#include "platform/ui/ui_rect.h"

namespace tl {
namespace {

// Gives each test a canvas called Page with a text element that serves as a log. Controls are
// bound to that text's SetText, so a test can read what a control reported, and whether it
// reported at all, from log->text(). No renderer is opened, so frames only step the world.
class UiControlsTest : public UiWorld {
  protected:
    void SetUp() override {
        UiWorld::SetUp();
        root = &world.createObject("Page");
        root->addComponent<Canvas>();
        log = &place("Log", {240, 20}, {400, 30}).addComponent<Text>();
    }
    // An element centred at `centre` (reference pixels from the bottom-left).
    GameObject& place(const std::string& name, Vec2 centre, Vec2 size,
                      GameObject* parent = nullptr) {
        // Without a parent the element goes directly on the page.
        GameObject& o = world.createObject(name, parent ? parent : root);
        UiRect& rect = o.addComponent<UiRect>();
        // Both anchors sit at the parent's lower-left corner, so for a nested element `centre` is
        // measured from the parent's corner, not the screen's.
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.sizeDelta = size;
        rect.setAnchoredPosition(centre);
        return o;
    }
    // A binding that writes the value into the log text.
    UiBinding toLog() const { return {&log->gameObject(), "SetText", ""}; }

    GameObject* root = nullptr;
    Text* log = nullptr;
};

TEST_F(UiControlsTest, SliderFollowsTheDragAndReportsWholeNumbers) {
    Slider& slider = place("Slider", {240, 400}, {200, 30}).addComponent<Slider>();
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    slider.onValueChanged = {toLog()};
    // The track runs from x 140 to 340.
    script("1 press 150 400\n2 move 290 400\n3 move 500 420\n4 release 500 420\n");
    // Frames count from 0, so three calls run frames 0 to 2, and the script's move at frame 3 has
    // not happened yet.
    frames(3);
    EXPECT_EQ(slider.value, 8);  // 150 / 200 of the way, rounded
    EXPECT_EQ(log->text(), "8");
    // The finger is now at (500, 420), outside the slider in both directions, yet the drag that
    // began on it still moves it.
    frames(3);
    EXPECT_EQ(slider.value, 10);  // past the end: clamped
    EXPECT_EQ(log->text(), "10");
}

TEST_F(UiControlsTest, TextFieldTypesWithinItsLimitAndReportsOnEnter) {
    TextInput& field = place("Name", {240, 400}, {300, 40}).addComponent<TextInput>();
    field.characterLimit = 5;
    field.onEndEdit = {toLog()};
    script("1 tap 240 400\n");
    frames(3);
    // The checks below make sense only once the tap has put the field into editing.
    ASSERT_TRUE(field.editing());
    EXPECT_TRUE(ui->claimsKeyboard());
    input->textTyped("Đức\n<b>");  // the control character is dropped; the limit cuts the rest
    frame();
    // The limit counts characters, not bytes: Đ, ứ, c, < and b make five, and the final > is cut.
    EXPECT_EQ(field.text, "Đức<b");
    input->key(Key::backspace);
    input->key(Key::left);  // no swipe while typing
    frame();
    // Backspace removed the b.
    EXPECT_EQ(field.text, "Đức<");
    EXPECT_TRUE(input->swipes().empty());
    // Typing and deleting report nothing; the binding runs once Enter ends the editing.
    EXPECT_EQ(log->text(), "");
    input->key(Key::enter);
    frame();
    EXPECT_FALSE(field.editing());
    EXPECT_EQ(log->text(), "Đức<");
}

TEST_F(UiControlsTest, DropdownOpensChoosesAndClosesOnATapElsewhere) {
    Dropdown& choice = place("Quality", {240, 600}, {200, 40}).addComponent<Dropdown>();
    choice.options = {"Low", "Medium", "High"};
    choice.onValueChanged = {toLog()};
    // Rows of 40 below the box (which spans y 580..620): "High" is at y 480..500+.
    script("1 tap 240 600\n4 tap 240 490\n7 tap 240 600\n10 tap 20 780\n");
    // Runs frames 0 to 3, which covers the first tap and stops before the second at frame 4.
    frames(4);
    EXPECT_TRUE(choice.isOpen());
    frames(3);
    EXPECT_FALSE(choice.isOpen());
    // The rows below the box are Low at y 540 to 580, Medium at 500 to 540 and High at 460 to 500.
    // The tap at y 490 picks the third, and the log receives its index rather than its label.
    EXPECT_EQ(choice.value, 2);
    EXPECT_EQ(log->text(), "2");
    frames(3);
    EXPECT_TRUE(choice.isOpen());
    frames(3);
    EXPECT_FALSE(choice.isOpen());
    // The last tap, far from the list, closes it without changing the choice.
    EXPECT_EQ(choice.value, 2);
}

TEST_F(UiControlsTest, GroupsAndInteractableStopClicksButStillTakeTheTouch) {
    GameObject& dialog = place("Dialog", {240, 400}, {300, 300});
    UiGroup& group = dialog.addComponent<UiGroup>();
    GameObject& okObject = place("Ok", {0, 0}, {100, 50}, &dialog);
    // Moves the anchors from the corner that place() uses to the dialog's centre. With position
    // (0, 0) the button then lies at (240, 400), where the taps go.
    okObject.getComponent<UiRect>()->anchorMin =
        okObject.getComponent<UiRect>()->anchorMax = {0.5f, 0.5f};
    Button& ok = okObject.addComponent<Button>();
    ok.onClick = {{&log->gameObject(), "SetText", "ok"}};
    Toggle& sound = place("Sound", {240, 200}, {40, 40}).addComponent<Toggle>();
    sound.onValueChanged = {toLog()};
    // An empty log means that no click arrived. A disabled group or button swallows the touch, so
    // the game does not see it either; only a group that does not block touches lets it through.
    const struct {
        bool groupInteractable, buttonInteractable, blocks;
        const char* log;
        bool gameSees;
    } cases[] = {
        {true, true, true, "ok", false},
        {false, true, true, "", false},
        {true, false, true, "", false},
        {true, true, false, "", true},  // the group lets touches through to the game
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.log);
        group.interactable = c.groupInteractable;
        group.blocksTouches = c.blocks;
        ok.interactable = c.buttonInteractable;
        // Clears what the previous case left behind, so that an expected empty text proves
        // something.
        log->setText("");
        frame();
        // Script frames are counted from the start of the test, not from when the script is
        // played, so the tap takes the current frame number.
        const std::uint64_t at = input->frame();
        script(std::to_string(at) + " tap 240 400\n");
        bool gameSaw = false;
        for (int i = 0; i < 3; ++i) {
            frame();
            // The press may show in just one of the three frames, so the result is gathered over
            // all of them.
            gameSaw = gameSaw || input->pointerPressed();
        }
        EXPECT_EQ(log->text(), c.log);
        EXPECT_EQ(gameSaw, c.gameSees);
    }
    // The toggle covers y 180 to 220, below the dialog's lower edge at 250, so the group settings
    // left by the last case do not concern it.
    const std::uint64_t at = input->frame();
    script(std::to_string(at) + " tap 240 200\n");
    frames(3);
    EXPECT_TRUE(sound.isOn);
    EXPECT_EQ(log->text(), "true");
}

TEST_F(UiControlsTest, AButtonShowsItsPressedAndDisabledTints) {
    GameObject& object = place("Ok", {240, 400}, {100, 50});
    UiImage& look = object.addComponent<UiImage>();
    Button& ok = object.addComponent<Button>();
    ok.onClick = {{&log->gameObject(), "SetText", "ok"}};
    // The button covers x 190 to 290 and y 375 to 425. The finger presses it, leaves it at frame
    // 3, returns at frame 4 and lets go on it at frame 6.
    script("1 press 240 400\n3 move 400 700\n4 move 250 410\n6 release 250 410\n");
    frames(3);
    EXPECT_TRUE(ok.pressed());
    EXPECT_EQ(look.tint, ok.pressedColor);
    frames(1);
    EXPECT_EQ(look.tint, ok.normalColor) << "dragged off, it looks released";
    frames(1);
    EXPECT_EQ(look.tint, ok.pressedColor);
    frames(2);
    EXPECT_EQ(look.tint, ok.normalColor);
    // The click counts although the finger left the button in between, because it was back on it
    // at the release.
    EXPECT_EQ(log->text(), "ok");
    ok.interactable = false;
    // One frame without any input is enough for the disabled tint to appear.
    frame();
    EXPECT_EQ(look.tint, ok.disabledColor);
}

TEST_F(UiControlsTest, ADragFromAButtonInAScrollListScrollsInstead) {
    GameObject& view = place("View", {240, 400}, {200, 200});
    ScrollList& list = view.addComponent<ScrollList>();
    GameObject& content = world.createObject("Content", &view);
    UiRect& contentRect = content.addComponent<UiRect>();
    // Hangs the content from the top edge of the view, so that scrolling by 0 shows its beginning.
    contentRect.anchorMin = contentRect.anchorMax = contentRect.pivot = {0.5f, 1};
    contentRect.sizeDelta = {200, 500};
    list.content = &content;
    GameObject& rowObject = world.createObject("Row", &content);
    UiRect& row = rowObject.addComponent<UiRect>();
    row.anchorMin = row.anchorMax = row.pivot = {0.5f, 1};
    row.sizeDelta = {200, 60};
    Button& button = rowObject.addComponent<Button>();
    button.onClick = {{&log->gameObject(), "SetText", "row"}};
    // The row spans y 440..500; drag it up by 100 and far past the end.
    script(
        "1 press 240 470\n2 move 240 520\n3 move 240 570\n4 release 240 570\n"
        "6 press 240 350\n7 move 240 900\n8 release 240 900\n");
    frames(5);
    // The finger went from y 470 to 570, and the content moved up with it by the same 100.
    EXPECT_NEAR(list.scrolled(), 100, 0.01f);
    EXPECT_EQ(log->text(), "") << "a drag is not a click";
    // The second drag starts at y 350 on bare content, since the row has moved up to 540 to 600.
    // It covers 550, which would reach 650 without the limit.
    frames(4);
    EXPECT_NEAR(list.scrolled(), 300, 0.01f);  // 500 of content in a 200 view
}

TEST_F(UiControlsTest, ASidewaysListGlidesAfterAFlickAndSpringsBackFromItsEnds) {
    GameObject& view = place("View", {240, 400}, {200, 100});
    ScrollList& list = view.addComponent<ScrollList>();
    list.horizontal = true;
    list.elasticity = 0.1f;
    list.decelerationRate = 0.135f;
    GameObject& content = world.createObject("Content", &view);
    UiRect& contentRect = content.addComponent<UiRect>();
    contentRect.anchorMin = contentRect.anchorMax = contentRect.pivot = {0, 0.5f};
    contentRect.sizeDelta = {800, 100};
    list.content = &content;
    // 800 of content in a view 200 wide leaves 600 to scroll.
    EXPECT_FLOAT_EQ(list.maxScroll(), 600);
    list.setNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(list.scrolled(), 300);
    // Scrolling forward shifts the content to the left, hence the negative position.
    EXPECT_FLOAT_EQ(content.transform().localPosition().x, -300);

    // A quick drag to the left and a release: the list goes on and slows down.
    script("1 press 300 400\n2 move 260 400\n3 move 220 400\n4 release 220 400\n");
    // Runs frames 0 to 3, so the finger is still down. It has gone 80 to the left, which takes the
    // list from 300 to 380.
    frames(4);
    const float released = list.scrolled();
    EXPECT_NEAR(released, 380, 0.01f);
    EXPECT_GT(list.velocity(), 0);
    frames(20);
    // The release falls within these frames, and the list has to travel at least 20 further
    // without a finger on it.
    EXPECT_GT(list.scrolled(), released + 20);
    frames(200);
    // The glide has to come to a complete stop, so the velocity is compared with exactly 0.
    EXPECT_EQ(list.velocity(), 0);

    // Dragged past its start it follows at half speed, then springs back.
    list.scrollTo(0);
    script("1 press 240 400\n2 move 340 400\n");
    // The script's frame numbers have passed long ago, but its press and move still take effect
    // within these frames. A drag of 100 to the right at half speed gives -50.
    frames(3);
    EXPECT_NEAR(list.scrolled(), -50, 0.01f);
    script("1 release 340 400\n");
    frames(60);
    EXPECT_NEAR(list.scrolled(), 0, 0.01f);
}

TEST_F(UiControlsTest, AMaskedRowCannotBeTouchedOutsideItsRectangle) {
    GameObject& row = place("Row", {240, 400}, {200, 60});
    row.addComponent<UiMask>();
    // Centred on the row's lower edge, this button covers y 340 to 400, so the tap at 350 is
    // inside the button but outside the mask.
    GameObject& below = place("Below", {100, 0}, {200, 60}, &row);
    Button& hidden = below.addComponent<Button>();
    hidden.onClick = {{&log->gameObject(), "SetText", "hidden"}};
    // The button hangs below the row's lower edge (y 370): a tap there reaches nothing.
    script("1 tap 240 350\n");
    frames(3);
    EXPECT_EQ(log->text(), "");
}

TEST_F(UiControlsTest, SpriteFilesAreCheckedFieldByField) {
    // A folder of this process alone: builds may run their tests at the same time.
    const test::TempDir folder;
    const std::filesystem::path& dir = folder.path();
    std::filesystem::create_directories(dir / "sprites");
    world.setContentDirectory(dir);
    // Thirty polygons of a hundred corners over a picture of 2048 x 2048 pixels would take
    // minutes to paint.
    std::string polygons;
    // Each polygon zigzags: x rises in steps of 20 up to 1980 while y alternates between 0 and
    // 2000. The shapes stay within the size limit, so the last case fails on painting cost alone.
    for (int i = 0; i < 30; ++i) {
        polygons += i ? ", " : "";
        polygons += R"({"kind": "polygon", "points": [)";
        for (int k = 0; k < 100; ++k)
            polygons += (k ? ", [" : "[") + std::to_string(k * 20) + ", " +
                        std::to_string(k % 2 * 2000) + "]";
        polygons += "]}";
    }
    // Each error text is a part of the expected message, so the surrounding wording may change.
    const struct {
        std::string json;
        const char* error;
    } cases[] = {
        {R"({"width": 8, "height": 8, "shapes": [{"kind": "circle", "color": "#12"}]})",
         "shapes[0].color"},
        {R"({"width": 8, "height": 8, "shape": []})", "shape: unknown field"},
        {R"([{"kind": "rectangle", "min": [0, 0], "size": [90000, 4]}])",
         "expected shapes within 2048 pixels"},
        {R"({"width": 2048, "height": 2048, "shapes": [)" + polygons + "]}",
         "shapes: expected a sprite that paints in at most"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is loaded. Each case overwrites the one before.
        std::ofstream(dir / "sprites/bad.json") << c.json;
        try {
            SpriteLibrary::load(world, "sprites/bad.json");
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "sprites/bad.json");
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
    std::ofstream(dir / "sprites/dot.json")
        << R"([{"kind": "circle", "centre": [4, 4], "radius": 4, "color": "#FF0000"}])";
    const Image dot = SpriteLibrary::load(world, "sprites/dot.json");
    // The file is a bare list without a width or height, so the size comes from the shape: a
    // circle of radius 4 around (4, 4) needs 8 pixels.
    EXPECT_EQ(dot.width, 8);
    // Row 4, column 4, at four bytes per pixel: this is the red byte of the centre.
    EXPECT_EQ(dot.rgba[(4 * 8 + 4) * 4], 255);
    // A cut shape clears what was painted before it: a disc with a hole.
    std::ofstream(dir / "sprites/ring.json")
        << R"([{"kind": "circle", "centre": [8, 8], "radius": 8, "color": "#FFFFFF"},
               {"kind": "circle", "centre": [8, 8], "radius": 4, "color": "#000000", "cut": true}])";
    const Image ring = SpriteLibrary::load(world, "sprites/ring.json");
    // The + 3 selects alpha in a picture 16 wide. The centre was cut out, while column 2 is 6
    // pixels from it, between the radii 4 and 8, and stays opaque.
    EXPECT_EQ(ring.rgba[(8 * 16 + 8) * 4 + 3], 0);
    EXPECT_EQ(ring.rgba[(8 * 16 + 2) * 4 + 3], 255);
    // A scene that names a sprite that cannot be painted does not load.
    std::filesystem::create_directories(dir / "scenes");
    // Three ways to fail: a file with bad contents, left over from the last case above, a file
    // that does not exist, and an unknown built-in shape.
    for (const char* sprite : {"sprites/bad.json", "sprites/none.json", "shape:hexagon"}) {
        SCOPED_TRACE(sprite);
        std::ofstream(dir / "scenes/page.json")
            << R"({"objects": [{"name": "Page", "components": [{"type": "Image", "sprite": ")"
            << sprite << R"("}]}]})";
        try {
            world.loadScene("scenes/page.json");
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            // The error names the scene, not the sprite file, and its field leads to the component
            // whose sprite is at fault.
            EXPECT_EQ(e.file(), "scenes/page.json");
            EXPECT_NE(e.field().find("Image.sprite"), std::string::npos) << e.field();
            EXPECT_NE(std::string(e.what()).find(sprite), std::string::npos) << e.what();
        }
    }
    // Nor is a sprite named at run time that cannot be painted a blank picture.
    SpriteLibrary library(world);
    EXPECT_THROW(library.find("sprites/missing.json"), ContentError);
    // A path that climbs out of the content folder is refused with the same kind of error.
    EXPECT_THROW(library.find("../outside.json"), ContentError);
    EXPECT_THROW(library.find("shape:hexagon"), ContentError);
    // A known built-in shape is found by name without any file in the folder.
    EXPECT_NE(library.find("shape:star"), nullptr);
}

}  // namespace
}  // namespace tl
