/*
 * Binds a board's catalogue fields to content by name, so each board's entry is data, not code.
 */
#include "runner/SkisController.h"

#include "platform/scene/field_traits.h"

void SkisController::describe(tl::TypeBuilder<SkisController>& type) {
    type.field("idSkis", &SkisController::idSkis)
        .field("costSkis", &SkisController::costSkis)
        .field("noteSkis", &SkisController::noteSkis)
        .field("iconSale", &SkisController::iconSale);
}
