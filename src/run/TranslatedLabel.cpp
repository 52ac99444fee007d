/*
 * Resolves a label's key by name in the translation tables and writes the text and font through
 * MenuLabel. Apply does the whole job and records the language index it worked for; onFrame
 * compares that index with the current one, so a language switch reaches active labels without any
 * notification.
 */
#include "run/TranslatedLabel.h"

#include <algorithm>

#include "core/Modules.h"
#include "localization/AllLanguages.h"
#include "platform/base/log.h"
#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"

namespace tl {
template <>
struct EnumNames<MenuLabel::FontList> {
    static constexpr std::array<std::string_view, 3> names{"A", "B", "unchanged"};
};
}  // namespace tl

namespace {

// Each plain key pairs a name with a member pointer, which is applied to the tables to reach the
// texts. An unknown name gives nullptr.
const AllLanguages::Texts* FindKey(std::string_view name) {
    const auto keys = AllLanguages::plainKeys();
    const auto found = std::find_if(
        keys.begin(), keys.end(), [&](const AllLanguages::PlainKey& k) { return k.name == name; });
    return found == keys.end() ? nullptr : &(AllLanguages::get().*(found->member));
}

}  // namespace

void TranslatedLabel::describe(tl::TypeBuilder<TranslatedLabel>& type) {
    type.field("key", &TranslatedLabel::key).field("font", &TranslatedLabel::font);
}

bool TranslatedLabel::IsTextKey(std::string_view name) {
    return FindKey(name) != nullptr;
}

bool TranslatedLabel::Apply() {
    // Recorded before the key is checked, so a wrong key is not looked up again on every frame.
    language_ = Modules::indexLanguage;
    const AllLanguages::Texts* texts = FindKey(key);
    if (!texts) {
        if (!reported_)
            tl::Log::error(gameObject().path() + ": \"" + key + "\" is not a text key");
        reported_ = true;
        return false;
    }
    const ObjectRef label(&gameObject());
    MenuLabel::ApplyFont(label, font);
    MenuLabel::SetText(label, AllLanguages::Text(*texts));
    return true;
}

void TranslatedLabel::onFrame() {
    if (language_ != Modules::indexLanguage)
        Apply();
}
