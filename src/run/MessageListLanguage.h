#pragma once
// The language dialog: one row per offered language (its flag and its name in its own first
// font); choosing a row switches the game's language, saves it, refreshes the settings and
// pause dialogs and the main page, and closes the dialog. ButtonLanguage is a row's button.

#include <string_view>

#include "core/ModulesTypes.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

class MessageListLanguage : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "MessageListLanguage";
    static void describe(tl::TypeBuilder<MessageListLanguage>& type);

    // ---- editor values --------------------------------------------------------------------
    ObjectRef settingBox;
    ObjectRef pauseBox;
    ObjectRef contentList;  // its child "Item" is the row template
    ObjectRef textTitle;

    // ---- operations -----------------------------------------------------------------------
    void StartShowMessage();
    void ChangeLanguage(int indexLang);
    void CloseListLanguage();

  private:
    void FillRow(tl::GameObject& row, int language, int slot) const;
};

class ButtonLanguage : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "ButtonLanguage";
    static void describe(tl::TypeBuilder<ButtonLanguage>& type);

    // ---- editor values --------------------------------------------------------------------
    int indexLang = 0;
    ObjectRef listLanguageBox;

    void ClickButton();
};
