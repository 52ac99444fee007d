/*
 * Registers the fields and operations of Recorder under text names, such as the "Count" that tests
 * pass to invoke.
 */
#include "support/recorder.h"

#include "platform/scene/field_traits.h"

namespace tl::test {

void Recorder::describe(TypeBuilder<Recorder>& type) {
    type.field("label", &Recorder::label)
        .field("count", &Recorder::count)
        .field("target", &Recorder::target)
        .field("targets", &Recorder::targets)
        .operation("Count", &Recorder::Count)
        .operation("Say", &Recorder::Say);
}

}  // namespace tl::test
