#pragma once
// The runner and hoverboard templates as the runner page reads them: each one's code, price,
// description row and sale badge, from its runner component (HeroController) or its
// hoverboard entry (SkisController).

#include <string>
#include <string_view>
#include <vector>

#include "core/ModulesTypes.h"

namespace tl {
class GameObject;
}

struct CatalogueEntry {
    std::string code;
    float cost = 0;
    int note = 0;
    std::string iconSale;  // sprite name; "" for none
};

namespace HeroCatalogue {

// A template without the component reads as its object name with no price.
CatalogueEntry Runner(const tl::GameObject& runnerTemplate);
CatalogueEntry Board(const tl::GameObject& boardTemplate);

using EntryOf = CatalogueEntry (*)(const tl::GameObject&);
// The index of the entry with `code`; the first entry (0) when no entry has it, so a saved
// code that left the catalogue shows the first runner or board; -1 for an empty list.
int IndexOf(const std::vector<ObjectRef>& list, std::string_view code, EntryOf entry);
// Entry `index` of a per-entry list, or `fallback` outside it.
template <class T>
const T& At(const std::vector<T>& list, int index, const T& fallback) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)]
                                                               : fallback;
}

}  // namespace HeroCatalogue
