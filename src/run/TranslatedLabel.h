#pragma once
// A label of the scene that shows one text key of the translation tables: whenever it becomes
// active, and whenever the language changed since it last wrote, it takes the key's text and
// the current language's font from the named list. The titles, notes and button captions that
// no dialog or page fills itself carry one. Content fields:
//   key   the name of a text key of the tables ("menuSetting")
//   font  "A", "B" (the language's first or second font) or "unchanged"

#include <string>
#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"
#include "run/MenuLabel.h"

class TranslatedLabel : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "TranslatedLabel";
    static void describe(tl::TypeBuilder<TranslatedLabel>& type);

    // ---- editor values --------------------------------------------------------------------
    std::string key;
    MenuLabel::FontList font = MenuLabel::FontList::A;

    // Writes the text and font now; false (logged once) when the key is not a text key.
    bool Apply();
    // Whether `name` is a text key of the tables.
    static bool IsTextKey(std::string_view name);

  protected:
    void onEnable() override { Apply(); }
    void onFrame() override;

  private:
    int language_ = -1;  // the language last written
    bool reported_ = false;
};
