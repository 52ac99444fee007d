/*
 * Binds the four bend numbers to their content field names, so content can set what worldBend()
 * hands on to the frame.
 */
#include "platform/render/bend_settings.h"

#include "platform/scene/field_traits.h"

namespace tl {

void BendSettings::describe(TypeBuilder<BendSettings>& type) {
    type.field("horizontalBend", &BendSettings::horizontalBend)
        .field("verticalBend", &BendSettings::verticalBend)
        .field("horizontalBias", &BendSettings::horizontalBias)
        .field("verticalBias", &BendSettings::verticalBias);
}

}  // namespace tl
