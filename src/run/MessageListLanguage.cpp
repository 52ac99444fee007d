/*
 * Builds the list of supported languages and applies the one the player picks. Opening the dialog
 * clears the rows of the last opening, then reuses the template as the first row and clones it for
 * the others. FillRow gives each row's button its language index and this dialog. A tap on the
 * button sends the index back as text through the ChangeLanguage operation, which parses it,
 * stores and saves the choice, has the other boxes and the page refresh themselves, and closes the
 * dialog.
 */
#include "run/MessageListLanguage.h"

#include <charconv>

#include "core/Modules.h"
#include "localization/AllLanguages.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "run/DialogOpening.h"
#include "run/MenuLabel.h"
#include "run/PageMainGame.h"

namespace {

constexpr std::string_view kRowTemplate = "Item";
// Rows fill two columns, top to bottom, each a row template's size apart.
constexpr int kColumns = 2;

// The whole text must be a number: "12" gives 12, while "", "12x" and a value too big for int give
// -1, which ChangeLanguage turns away.
int ParseIndex(std::string_view text) {
    int value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : -1;
}

}  // namespace

void MessageListLanguage::describe(tl::TypeBuilder<MessageListLanguage>& type) {
    type.field("settingBox", &MessageListLanguage::settingBox)
        .field("pauseBox", &MessageListLanguage::pauseBox)
        .field("contentList", &MessageListLanguage::contentList)
        .field("textTitle", &MessageListLanguage::textTitle);
    type.operation("StartShowMessage", &MessageListLanguage::StartShowMessage)
        .operation("ChangeLanguage",
                   [](MessageListLanguage& dialog, std::string_view argument) {
                       dialog.ChangeLanguage(ParseIndex(argument));
                   })
        .operation("CloseListLanguage", &MessageListLanguage::CloseListLanguage);
}

void MessageListLanguage::StartShowMessage() {
    const AllLanguages& tables = AllLanguages::get();
    MenuLabel::SetFont(textTitle, AllLanguages::FontA(Modules::indexLanguage));
    MenuLabel::SetText(textTitle, AllLanguages::Text(tables.menuLanguage));
    if (!contentList)
        return;
    tl::GameObject& list = *contentList;
    tl::GameObject* item = list.findChild(kRowTemplate);
    // Runs backwards so that a row leaving the list cannot shift the ones still to be visited.
    // Rows are told from the template by name alone.
    for (int i = list.childCount() - 1; i >= 0; --i) {
        if (list.child(i).name() != kRowTemplate)
            world().destroy(list.child(i));
    }
    if (!item)
        return;
    int slot = 0;
    // `i` is the language's index in the tables and `slot` its place among the shown rows; they
    // drift apart once a language is skipped. With support for 0 and 2 only, language 2 lands in
    // slot 1.
    for (int i = 0; i < static_cast<int>(tables.listLanguage.size()); ++i) {
        if (i >= static_cast<int>(tables.listSupport.size()) || !tables.listSupport[i])
            continue;
        // From the second row on, the copy is made of an item already filled as the first row, so
        // FillRow has to overwrite its flag, name and index.
        tl::GameObject& row = slot == 0 ? *item : world().instantiate(*item, &list);
        // A copy never bears the template's name, so the next opening can tell them apart.
        if (slot > 0)
            row.setName(std::string(kRowTemplate) + "_" + tables.listLangShort[i]);
        FillRow(row, i, slot);
        ++slot;
    }
}

void MessageListLanguage::FillRow(tl::GameObject& row, int language, int slot) const {
    const AllLanguages& tables = AllLanguages::get();
    const tl::GameObject& item = *contentList->findChild(kRowTemplate);
    // Slot 0 is the template itself and keeps its place. Slot 3 goes to column 3 % 2 = 1 and row 3
    // / 2 = 1: one size right and one size down.
    if (const auto* templateRect = item.getComponent<tl::UiRect>(); templateRect && slot > 0) {
        const tl::Vec2 size = templateRect->sizeDelta;
        row.transform().setLocalPosition(item.transform().localPosition() +
                                         tl::Vec3{size.x * static_cast<float>(slot % kColumns),
                                                  -size.y * static_cast<float>(slot / kColumns),
                                                  0});
    }
    // The flags are the language's flag pictures of the content, by code.
    if (tl::GameObject* avatar = row.findChild("Avatar")) {
        if (auto* flag = avatar->getComponent<tl::UiImage>())
            flag->setSprite("sprites/flags/" + tables.listLangShort[language] + ".json");
    }
    const ObjectRef name(row.findChild("Name"));
    MenuLabel::SetFont(name, AllLanguages::FontA(language));
    MenuLabel::SetText(name, tables.listLanguage[language]);
    if (auto* button = row.getComponent<ButtonLanguage>()) {
        button->indexLang = language;
        button->listLanguageBox = &gameObject();
    }
}

void MessageListLanguage::ChangeLanguage(int indexLang) {
    if (indexLang < 0 || indexLang >= AllLanguages::kLanguageCount)
        return;  // a row that was never filled
    // The index must change before the refresh calls below, because MenuLabel::ApplyFont reads it
    // to choose the font.
    Modules::indexLanguage = indexLang;
    Modules::SaveSettingValue();
    if (settingBox)
        settingBox->callOperation("StartShowMessage");
    if (pauseBox)
        pauseBox->callOperation("UpdateLanguages");
    if (PageMainGame* page = DialogOpening::FindComponent<PageMainGame>(world()))
        page->ChangeAllLanguage();
    CloseListLanguage();
}

void MessageListLanguage::CloseListLanguage() {
    DialogOpening::CloseDialog(&gameObject());
    Modules::PlayAudioClipFree(Modules::audioButton, false);
}

void ButtonLanguage::describe(tl::TypeBuilder<ButtonLanguage>& type) {
    type.field("indexLang", &ButtonLanguage::indexLang)
        .field("listLanguageBox", &ButtonLanguage::listLanguageBox);
    type.operation("ClickButton", &ButtonLanguage::ClickButton);
}

void ButtonLanguage::ClickButton() {
    if (listLanguageBox)
        listLanguageBox->callOperation("ChangeLanguage", std::to_string(indexLang));
}
