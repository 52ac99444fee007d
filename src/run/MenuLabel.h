#pragma once
// Writing to the page's labels: a label is a scene object with a Text component. A missing
// label or one without text is a scene fault the page steps over.

#include <string>
#include <string_view>

#include "core/ModulesTypes.h"

namespace MenuLabel {

// Which of the current language's two fonts a label takes, if any.
enum class FontList { A, B, unchanged };

void SetText(const ObjectRef& label, std::string_view text);
void SetFont(const ObjectRef& label, std::string_view font);
// The current language's font from `list`; nothing for `unchanged`.
void ApplyFont(const ObjectRef& label, FontList list);
// The label's text; "" without one.
std::string TextOf(const ObjectRef& label);

}  // namespace MenuLabel
