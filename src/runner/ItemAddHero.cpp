/*
 * Exposes the per-runner placement records to content and finds one by runner code, scanning them
 * in list order.
 */
#include "runner/ItemAddHero.h"

#include <algorithm>

#include "platform/scene/field_traits.h"

void SetupItemBody::describe(tl::TypeBuilder<SetupItemBody>& type) {
    type.field("codeBody", &SetupItemBody::codeBody)
        .field("nameBoneAdd", &SetupItemBody::nameBoneAdd)
        .field("localPoint", &SetupItemBody::localPoint)
        .field("localAngle", &SetupItemBody::localAngle)
        .field("localScale", &SetupItemBody::localScale);
}

void ItemAddHero::describe(tl::TypeBuilder<ItemAddHero>& type) {
    type.field("setupItem", &ItemAddHero::setupItem);
}

// The result points into setupItem, so it goes stale once that vector grows or is reassigned, and
// it is null when no code matches.
const SetupItemBody* ItemAddHero::FindSetup(std::string_view codeBody) const {
    const auto found = std::find_if(setupItem.begin(), setupItem.end(),
                                    [&](const SetupItemBody& s) { return s.codeBody == codeBody; });
    return found == setupItem.end() ? nullptr : &*found;
}
