// The language dialog: one row per language in its own font, rebuilt at each opening; a row's
// choice switches, saves, relabels the main page and closes the dialog.

#include <gtest/gtest.h>

#include "core/Modules.h"
#include "localization/AllLanguages.h"
#include "platform/animation/state_animator.h"
#include "platform/scene/object.h"
#include "platform/storage/settings_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "run/MessageListLanguage.h"
#include "support/page_fixture.h"

namespace tl::test {
namespace {

// Builds a small language dialog on the main page, opens it and checks its rows, its title and the
// effect of a choice. SetUp makes the box with a title and a list holding a single item, hands it
// to the page before Open, and the dialog fills the list from there. OpenDialog activates the box
// and then calls StartShowMessage, after which the rows and title can be read. A choice goes
// through a row's ButtonLanguage or through the ChangeLanguage operation on the box.
class LanguageDialog : public PageFixture {
  protected:
    void SetUp() override {
        PageFixture::SetUp();
        GameObject& box = Dialog("listLanguageBox");
        dialog = &box.addComponent<MessageListLanguage>();
        dialog->textTitle = &Label(box, "Title");
        GameObject& list = world.createObject("contentList", &box);
        dialog->contentList = &list;
        // This one item serves as the first row too: index 0 keeps the name Item, while the others
        // are named Item_ plus their short code.
        GameObject& item = world.createObject("Item", &list);
        // The height of 38 comes back as the distance between rows: rows 1 and 3 of the list share
        // a column and lie one row apart.
        item.addComponent<UiRect>().sizeDelta = {170, 38};
        item.addComponent<ButtonLanguage>();
        world.createObject("Avatar", &item).addComponent<UiImage>();
        Label(item, "Name");
        page->listLanguageBox = &box;
        Open();
        Frames(1);
    }
    void OpenDialog() {
        page->listLanguageBox->setActive(true);
        dialog->StartShowMessage();
    }
    MessageListLanguage* dialog = nullptr;
};

TEST_F(LanguageDialog, ListsElevenLanguagesInTheirOwnFontsAndOpeningTwiceKeepsEleven) {
    const AllLanguages& tables = AllLanguages::get();
    // The second pass fails if opening adds rows to those already there instead of replacing them.
    for (int opening = 0; opening < 2; ++opening) {
        OpenDialog();
        GameObject& list = *dialog->contentList;
        ASSERT_EQ(list.childCount(), AllLanguages::kLanguageCount);
        for (int i = 0; i < list.childCount(); ++i) {
            SCOPED_TRACE(i);
            const GameObject& row = list.child(i);
            EXPECT_EQ(row.name(), i == 0 ? "Item" : "Item_" + tables.listLangShort[i]);
            const Text* name = row.findChild("Name")->getComponent<Text>();
            EXPECT_EQ(name->text(), tables.listLanguage[i]);
            EXPECT_EQ(name->font, AllLanguages::FontA(i));
            EXPECT_EQ(row.getComponent<ButtonLanguage>()->indexLang, i);
            EXPECT_EQ(row.findChild("Avatar")->getComponent<UiImage>()->sprite.name,
                      "sprites/flags/" + tables.listLangShort[i] + ".json");
        }
        // Two columns, a row's height apart.
        EXPECT_EQ(
            list.child(3).transform().localPosition() - list.child(1).transform().localPosition(),
            (Vec3{0, -38, 0}));
    }
    EXPECT_EQ(TextOf(dialog->textTitle), tables.menuLanguage[0]);
}

TEST_F(LanguageDialog, ChoosingARowSwitchesSavesRelabelsAndCloses) {
    OpenDialog();
    Run(0.3f);
    GameObject* spanish = dialog->contentList->findChild("Item_ES");
    ASSERT_NE(spanish, nullptr);
    spanish->getComponent<ButtonLanguage>()->ClickButton();

    // Saving and relabelling are checked with no time passed since the click, so they have to
    // happen within it.
    EXPECT_EQ(Modules::indexLanguage, 4);
    EXPECT_FALSE(SettingsStore::current().getString("SaveSetLanguage").empty());
    EXPECT_EQ(SettingsStore::current().getString("SaveSetLanguage"), "ES");
    EXPECT_EQ(TextOf(page->textTapToPlay), AllLanguages::get().menuTapToPlay[4]);
    // Closing takes time, so the box is looked at only 0.3 s later.
    Run(0.3f);
    EXPECT_FALSE(page->listLanguageBox->activeSelf());

    // The next opening titles the dialog in Spanish.
    OpenDialog();
    EXPECT_EQ(TextOf(dialog->textTitle), AllLanguages::get().menuLanguage[4]);
}

TEST_F(LanguageDialog, AnIndexOutsideTheLanguagesChangesNothing) {
    OpenDialog();
    // With eleven languages the indices run from 0 to 10, so 11 is just past the end; the second
    // call passes text that is no number. Both must leave the language alone and the dialog open.
    dialog->gameObject().callOperation("ChangeLanguage", "11");
    dialog->gameObject().callOperation("ChangeLanguage", "two");
    EXPECT_EQ(Modules::indexLanguage, 0);
    EXPECT_TRUE(page->listLanguageBox->activeSelf());
}

}  // namespace
}  // namespace tl::test
