/*
 * Runs a waiting routine one step further and hands an exception caught inside it to the caller,
 * once.
 */
#include "platform/scene/routine.h"

namespace tl {

void Routine::resume() {
    if (done())
        return;
    handle_.resume();
    if (handle_.promise().error) {
        std::exception_ptr error = std::exchange(handle_.promise().error, nullptr);
        std::rethrow_exception(error);
    }
}

}  // namespace tl
