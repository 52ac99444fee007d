/*
 * Reads catalogue data straight from the templates, without creating a copy of them. Runner and
 * Board bring two component types into one entry shape, so IndexOf can search either list with the
 * matching reader passed in.
 */
#include "progression/HeroCatalogue.h"

#include "platform/scene/object.h"
#include "runner/HeroController.h"
#include "runner/SkisController.h"

namespace HeroCatalogue {

CatalogueEntry Runner(const tl::GameObject& runnerTemplate) {
    if (const auto* hero = runnerTemplate.getComponentInChildren<HeroController>(true))
        return {hero->idHero, hero->costHero, hero->noteHero, hero->iconSale};
    return {runnerTemplate.name(), 0, 0, {}};
}

CatalogueEntry Board(const tl::GameObject& boardTemplate) {
    if (const auto* skis = boardTemplate.getComponentInChildren<SkisController>(true))
        return {skis->idSkis, skis->costSkis, skis->noteSkis, skis->iconSale};
    return {boardTemplate.name(), 0, 0, {}};
}

int IndexOf(const std::vector<ObjectRef>& list, std::string_view code, EntryOf entry) {
    for (size_t i = 0; i < list.size(); ++i) {
        // Empty references are skipped but still count as positions, so the result indexes the
        // original list.
        if (list[i] && entry(*list[i]).code == code)
            return static_cast<int>(i);
    }
    return list.empty() ? -1 : 0;
}

}  // namespace HeroCatalogue
