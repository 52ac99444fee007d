/*
 * Null-tolerant helpers for labels: each one goes through TextOn, so an empty reference or an
 * object without a text component makes a write do nothing and a read give an empty string.
 */
#include "run/MenuLabel.h"

#include "core/Modules.h"
#include "localization/AllLanguages.h"
#include "platform/scene/object.h"
#include "platform/ui/text.h"

namespace MenuLabel {
namespace {

tl::Text* TextOn(const ObjectRef& label) {
    return label ? label->getComponent<tl::Text>() : nullptr;
}

}  // namespace

void SetText(const ObjectRef& label, std::string_view text) {
    if (tl::Text* t = TextOn(label))
        t->setText(text);
}

void SetFont(const ObjectRef& label, std::string_view font) {
    if (tl::Text* t = TextOn(label))
        t->setFont(font);
}

// FontList::unchanged matches neither branch, so the label keeps the font it has.
void ApplyFont(const ObjectRef& label, FontList list) {
    if (list == FontList::A)
        SetFont(label, AllLanguages::FontA(Modules::indexLanguage));
    else if (list == FontList::B)
        SetFont(label, AllLanguages::FontB(Modules::indexLanguage));
}

std::string TextOf(const ObjectRef& label) {
    const tl::Text* t = TextOn(label);
    return t ? t->text() : std::string();
}

}  // namespace MenuLabel
