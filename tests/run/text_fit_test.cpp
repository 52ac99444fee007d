// Every text of the game scene fits, in every language: each screen of the scene (the menu as it
// starts, and every page, dialog and panel that starts hidden, shown by itself) is laid out as it
// is drawn, and each text it shows must fit its rectangle without a cut word, stay on the screen
// and on the picture it sits on, keep a legible size, stay clear of the other texts of its
// screen, and read differently from English unless the language's own table says the same.
// The screens are found in the scene, so pages and dialogs added later are checked too.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>

#include "core/Modules.h"
#include "localization/AllLanguages.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/storage/settings_store.h"
#include "platform/storage/temp_dir.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "run/TranslatedLabel.h"
#include "support/booted_game.h"

namespace tl::test {
namespace {

// Reference pixels: the smallest text a player reads without effort on a phone.
constexpr float kLegibleSize = 14;
// Line boxes of two texts may touch by this much (their ink does not reach the box edges).
constexpr float kTouch = 2;
constexpr float kScreenWidth = 480, kScreenHeight = 800;

struct Box {
    float x0, y0, x1, y1;
    bool overlaps(const Box& o, float slack) const {
        return std::min(x1, o.x1) - std::max(x0, o.x0) > slack &&
               std::min(y1, o.y1) - std::max(y0, o.y0) > slack;
    }
    bool inside(const Box& o, float slack) const {
        return x0 >= o.x0 - slack && y0 >= o.y0 - slack && x1 <= o.x1 + slack && y1 <= o.y1 + slack;
    }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "[" << b.x0 << ", " << b.y0 << " .. " << b.x1 << ", " << b.y1 << "]";
}

Box BoxOf(const Rect& r) {
    return {r.x, r.y, r.x + r.width, r.y + r.height};
}

// The lines of a drawn text on the screen (layouts are in pixels from the rectangle's top-left
// corner, y down, made at the screen's scale).
Box InkOf(const Text& text, const UiRect& rect) {
    const TextLayout& laid = text.lastLayout();
    const UiRect::Placement& placed = rect.placement();
    const float unit = placed.toScreen.unitLength();
    const float top = placed.min.y + placed.size.y;
    const Vec2 a = placed.toScreen.apply(
        {placed.min.x + laid.boundsMin.x / unit, top - laid.boundsMin.y / unit});
    const Vec2 b = placed.toScreen.apply(
        {placed.min.x + laid.boundsMax.x / unit, top - laid.boundsMax.y / unit});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

bool Shows(const Text* text) {
    return text && text->enabled() && text->gameObject().activeInHierarchy() &&
           !text->text().empty() && text->color.a > 0;
}

// Letters in UTF-8 text: ASCII letters, and every character from the Latin-1 letters on (a
// sign such as "×" or "÷" is not one).
int Letters(const std::string& text) {
    int letters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (std::isalpha(c)) {
            ++letters;
        } else if (c >= 0xC0) {
            const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
            const bool sign = c == 0xC3 && (next == 0x97 || next == 0xB7);
            letters += !sign && (c > 0xC2);
        }
    }
    return letters;
}

// The screens: the scene as it starts, and every object under a canvas (or holding one) that
// starts hidden and has texts below it.
struct Screen {
    GameObject* root = nullptr;        // null: the scene as it starts
    std::vector<Text*> texts;          // its own texts, without those of the screens inside it
    std::vector<UiImage*> images;      // its own pictures, in drawing order
    std::vector<size_t> imagesBefore;  // for each text, how many pictures are drawn before it
};

bool HoldsText(const GameObject& object) {
    if (object.getComponent<Text>())
        return true;
    for (int i = 0; i < object.childCount(); ++i) {
        if (HoldsText(object.child(i)))
            return true;
    }
    return false;
}

void CollectScreens(GameObject& object, bool underCanvas, std::vector<Screen>& screens) {
    underCanvas = underCanvas || object.getComponent<Canvas>();
    const bool holdsCanvas = object.getComponentInChildren<Canvas>(true) != nullptr;
    if (!object.activeSelf() && (underCanvas || holdsCanvas) && HoldsText(object))
        screens.emplace_back().root = &object;
    for (int i = 0; i < object.childCount(); ++i)
        CollectScreens(object.child(i), underCanvas, screens);
}

void CollectParts(GameObject& object, Screen& screen) {
    if (&object != screen.root && !object.activeSelf())
        return;  // a screen of its own
    if (auto* image = object.getComponent<UiImage>())
        screen.images.push_back(image);
    if (auto* text = object.getComponent<Text>()) {
        screen.texts.push_back(text);
        screen.imagesBefore.push_back(screen.images.size());
    }
    for (int i = 0; i < object.childCount(); ++i)
        CollectParts(object.child(i), screen);
}

// The picture a text is drawn on: of the pictures of its screen drawn before it that are not
// the whole screen, the smallest under the middle of its lines.
const UiRect* Backing(const Screen& screen, size_t textIndex, const Box& ink) {
    const UiRect* backing = nullptr;
    float area = 0;
    const Vec2 middle{(ink.x0 + ink.x1) / 2, (ink.y0 + ink.y1) / 2};
    for (size_t i = 0; i < screen.imagesBefore[textIndex]; ++i) {
        const UiImage* image = screen.images[i];
        const auto* rect = image->gameObject().getComponent<UiRect>();
        if (!rect || !image->enabled() || !image->gameObject().activeInHierarchy() ||
            image->color.a <= 0)
            continue;
        const Rect b = rect->screenBounds();
        const bool wholeScreen = b.width >= kScreenWidth - 1 && b.height >= kScreenHeight - 1;
        const bool under = middle.x >= b.x && middle.x <= b.x + b.width && middle.y >= b.y &&
                           middle.y <= b.y + b.height;
        if (!wholeScreen && under && (!backing || b.width * b.height < area)) {
            backing = rect;
            area = b.width * b.height;
        }
    }
    return backing;
}

// Whether `text` is what language `language` itself writes for some key, or a language's own
// name (the language list shows each in its own language).
bool IsTableText(const std::string& text, int language) {
    const AllLanguages& tables = AllLanguages::get();
    for (const auto& key : AllLanguages::plainKeys()) {
        if ((tables.*key.member)[static_cast<size_t>(language)] == text)
            return true;
    }
    return std::find(tables.listLanguage.begin(), tables.listLanguage.end(), text) !=
           tables.listLanguage.end();
}

// The logo is the game's name in every language.
bool IsBrand(const std::string& text) {
    return text == "TRAMLOOP";
}

// Labels that hold a fixed text while hidden and are filled in the language when they show: the
// guide's first hint, which the state block resets and the main page replaces at the run's start.
bool IsFilledWhenShown(const std::string& path) {
    return path.ends_with("/panelGameGuide/TextGuide");
}

using ShownTexts = std::map<std::string, std::string>;  // path -> text

class TextFit : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        SettingsStore::openCurrent(dir.path());
        Modules::RestoreInitialValues();
    }
    void TearDown() override {
        Modules::RestoreInitialValues();
        SettingsStore::setCurrent(nullptr);
    }

    // Boots the game in `code` and checks every screen; returns what each label showed.
    static ShownTexts CheckEveryScreen(const std::string& code, std::vector<std::string>* faults);
    static const ShownTexts& English();

    TempDir dir;
};

void CheckScreen(const Screen& screen, const std::string& name, std::vector<std::string>* faults,
                 ShownTexts& shown) {
    std::vector<std::pair<const Text*, Box>> drawn;
    for (size_t index = 0; index < screen.texts.size(); ++index) {
        const Text* text = screen.texts[index];
        if (!Shows(text))
            continue;
        const GameObject& label = text->gameObject();
        const auto* rect = label.getComponent<UiRect>();
        if (!rect)
            continue;
        shown[label.path()] = text->text();
        const TextLayout& laid = text->lastLayout();
        const Box ink = InkOf(*text, *rect);
        drawn.emplace_back(text, ink);
        if (!faults)
            continue;
        std::ostringstream where;
        where << name << ": " << label.path() << " \"" << text->text() << "\" ";
        const float size = laid.fontSize / rect->placement().toScreen.unitLength();
        if (!laid.fits)
            faults->push_back(where.str() + "runs outside its rectangle");
        if (laid.cutsWord)
            faults->push_back(where.str() + "cuts a word over two lines");
        if (size < kLegibleSize - 0.01f) {
            std::ostringstream s;
            s << where.str() << "is drawn at " << size << " px";
            faults->push_back(s.str());
        }
        if (!ink.inside({0, 0, kScreenWidth, kScreenHeight}, 0.5f))
            faults->push_back(where.str() + "leaves the screen");
        if (const UiRect* backing = Backing(screen, index, ink);
            backing && !ink.inside(BoxOf(backing->screenBounds()), 0.5f)) {
            std::ostringstream s;
            s << where.str() << "runs off " << backing->gameObject().name() << ": " << ink << " on "
              << BoxOf(backing->screenBounds());
            faults->push_back(s.str());
        }
    }
    if (!faults)
        return;
    for (size_t i = 0; i < drawn.size(); ++i) {
        for (size_t j = i + 1; j < drawn.size(); ++j) {
            if (drawn[i].second.overlaps(drawn[j].second, kTouch)) {
                std::ostringstream s;
                s << name << ": \"" << drawn[i].first->text() << "\" "
                  << drawn[i].first->gameObject().path() << " " << drawn[i].second << " overlaps \""
                  << drawn[j].first->text() << "\" " << drawn[j].first->gameObject().path() << " "
                  << drawn[j].second;
                faults->push_back(s.str());
            }
        }
    }
}

ShownTexts TextFit::CheckEveryScreen(const std::string& code, std::vector<std::string>* faults) {
    ShownTexts shown;
    World world;
    EXPECT_TRUE(StartGame(world, code));
    for (int i = 0; i < 3; ++i)
        world.step(1.0f / 60);
    UiSystem* ui = world.system<UiSystem>();
    EXPECT_NE(ui, nullptr);
    if (!ui)
        return shown;
    ui->setScreenSize({kScreenWidth, kScreenHeight});

    std::vector<Screen> screens(1);  // the first: the scene as it starts
    for (const auto& root : world.roots())
        CollectScreens(*root, false, screens);
    EXPECT_GT(screens.size(), 20u);
    for (Screen& screen : screens) {
        // Show the screen and the hidden objects it sits in; its own hidden parts stay hidden.
        std::vector<GameObject*> shownNow;
        for (GameObject* o = screen.root; o; o = o->parent()) {
            if (!o->activeSelf())
                shownNow.push_back(o);
        }
        for (auto it = shownNow.rbegin(); it != shownNow.rend(); ++it)
            (*it)->setActive(true);
        if (screen.root) {
            CollectParts(*screen.root, screen);
        } else {
            for (const auto& root : world.roots())
                CollectParts(*root, screen);
        }
        ui->prepareDrawing();
        CheckScreen(screen, code + " " + (screen.root ? screen.root->path() : "start"), faults,
                    shown);
        for (GameObject* o : shownNow)
            o->setActive(false);
    }
    return shown;
}

const ShownTexts& TextFit::English() {
    static const ShownTexts english = CheckEveryScreen("EN", nullptr);
    return english;
}

TEST_P(TextFit, EveryTextFitsItsPlaceAndIsTranslated) {
    const std::string code = AllLanguages::get().listLangShort.at(static_cast<size_t>(GetParam()));
    const ShownTexts& english = GetParam() == 0 ? ShownTexts{} : English();
    Modules::RestoreInitialValues();
    std::vector<std::string> faults;
    const ShownTexts shown = CheckEveryScreen(code, &faults);
    EXPECT_GT(shown.size(), 60u);
    for (const auto& [path, text] : shown) {
        const auto same = english.find(path);
        if (same != english.end() && same->second == text && Letters(text) >= 2 &&
            !IsTableText(text, GetParam()) && !IsBrand(text) && !IsFilledWhenShown(path))
            faults.push_back(code + ": " + path + " \"" + text + "\" is not translated");
    }
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
}

// A label that names no text key is a scene fault.
TEST(TextFitContent, EveryTranslatedLabelNamesATextKey) {
    TempDir dir;
    SettingsStore::openCurrent(dir.path());
    Modules::RestoreInitialValues();
    {
        World world;
        ASSERT_TRUE(StartGame(world, std::string("EN")));
        int labels = 0;
        const std::function<void(GameObject&)> visit = [&](GameObject& object) {
            if (const auto* label = object.getComponent<TranslatedLabel>()) {
                ++labels;
                EXPECT_TRUE(TranslatedLabel::IsTextKey(label->key))
                    << object.path() << " \"" << label->key << "\"";
                EXPECT_NE(object.getComponent<Text>(), nullptr) << object.path();
            }
            for (int i = 0; i < object.childCount(); ++i)
                visit(object.child(i));
        };
        for (const auto& root : world.roots())
            visit(*root);
        EXPECT_GT(labels, 20);
    }
    Modules::RestoreInitialValues();
    SettingsStore::setCurrent(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFit, ::testing::Range(0, AllLanguages::kLanguageCount),
                         [](const ::testing::TestParamInfo<int>& language) {
                             return AllLanguages::get().listLangShort.at(
                                 static_cast<size_t>(language.param));
                         });

}  // namespace
}  // namespace tl::test
