// The menu drawn offscreen in five scripts: every menu label's rectangle shows its text (the
// picture there changes when the labels are hidden). The pictures are kept for a look.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/Modules.h"
#include "platform/render/image_file.h"
#include "platform/render/render_system.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/storage/settings_store.h"
#include "platform/storage/temp_dir.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "support/booted_game.h"

namespace tl::test {
namespace {

// Draws the running menu offscreen in several languages and proves that each visible label really
// puts pixels on the screen. The test takes one frame with the labels, switches off their Text
// components, takes another, and counts the changed pixels inside each label's rectangle.
// CollectLabels supplies the labels and ChangedPixels compares the frames. The first frame is also
// written out as a picture named after the language code.
constexpr const char* kMenu = "MainGame/containMainGame/CanvasMain/containUIMenu";

// Pixels inside `bounds` (screen pixels, origin bottom-left) that differ between two frames.
int ChangedPixels(const Image& a, const Image& b, const Rect& bounds) {
    int changed = 0;
    // The rectangle is clipped to the picture, so a label wholly outside it gives an empty range
    // and a count of 0. Both pictures must have the same size, because one offset indexes them
    // both.
    const int x0 = std::max(0, static_cast<int>(bounds.x));
    const int x1 = std::min(a.width, static_cast<int>(bounds.x + bounds.width));
    const int y0 = std::max(0, static_cast<int>(bounds.y));
    const int y1 = std::min(a.height, static_cast<int>(bounds.y + bounds.height));
    for (int y = y0; y < y1; ++y) {
        // Screen y grows upwards while the picture's rows run from the top: in a frame 800 high, y
        // 0 is row 799.
        const int row = a.height - 1 - y;
        for (int x = x0; x < x1; ++x) {
            const size_t at = (static_cast<size_t>(row) * a.width + x) * 4;
            const int d = std::abs(a.rgba[at] - b.rgba[at]) +
                          std::abs(a.rgba[at + 1] - b.rgba[at + 1]) +
                          std::abs(a.rgba[at + 2] - b.rgba[at + 2]);
            // The difference is summed over three channels and alpha is ignored: 20 in each makes
            // exactly 60 and does not count yet.
            changed += d > 60;
        }
    }
    return changed;
}

void CollectLabels(GameObject& object, std::vector<Text*>& labels) {
    // An inactive object hides its whole subtree, so nothing below it is collected.
    if (!object.activeInHierarchy())
        return;
    // An empty label draws nothing that could change, and would fail the pixel check.
    if (auto* text = object.getComponent<Text>(); text && !text->text().empty())
        labels.push_back(text);
    for (int i = 0; i < object.childCount(); ++i)
        CollectLabels(object.child(i), labels);
}

class MenuScreenshot : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        SettingsStore::openCurrent(dir.path());
        Modules::RestoreInitialValues();
    }
    void TearDown() override {
        Modules::RestoreInitialValues();
        SettingsStore::setCurrent(nullptr);
    }
    TempDir dir;
};

TEST_P(MenuScreenshot, EveryMenuLabelShowsItsText) {
    const std::string code = GetParam();
    // Being local, the world is gone before TearDown resets the shared state.
    World world;
    ASSERT_TRUE(StartGame(world, code, 480, 800, Drawn::everyFrame));
    RenderSystem* render = world.system<RenderSystem>();
    ASSERT_NE(render, nullptr);
    ASSERT_TRUE(render->draws()) << "no offscreen graphics context on this machine";

    for (int i = 0; i < 3; ++i)
        world.step(1.0f / 60);
    // Kept as a copy, because the render system draws another frame before the two are compared.
    const Image shown = render->lastFrame();
    ASSERT_GT(shown.width, 0);
    std::string error;
    const std::filesystem::path picture =
        std::filesystem::path(TRAMLOOP_PICTURE_DIR) / ("menu_" + code + ".png");
    EXPECT_TRUE(writePng(picture.string(), shown, error)) << error;

    std::vector<Text*> labels;
    CollectLabels(*world.find(kMenu), labels);
    // Without a minimum, an empty list would let the loop at the end pass with nothing checked.
    ASSERT_GE(labels.size(), 12u);
    // Only the text is switched off; the objects stay active, so their rectangles can still be
    // read below.
    for (Text* label : labels)
        label->setEnabled(false);
    world.step(1.0f / 60);
    const Image hidden = render->lastFrame();

    for (const Text* label : labels) {
        const auto* rect = label->gameObject().getComponent<UiRect>();
        ASSERT_NE(rect, nullptr);
        const Rect bounds = rect->screenBounds();
        const int changed = ChangedPixels(shown, hidden, bounds);
        EXPECT_GE(changed, 20) << label->gameObject().path() << " \"" << label->text() << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuScreenshot,
                         ::testing::Values("EN", "RU", "SA", "JP", "VN"));

}  // namespace
}  // namespace tl::test
