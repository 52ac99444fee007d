/*
 * Rejects a width or height below 1 with a null context and a message (0x600, say), then hands the
 * settings to the implementation that the kind selects.
 */
#include "platform/window/graphics_context.h"

#include "platform/window/offscreen_context.h"
#include "platform/window/window_context.h"

namespace tl {

ContextResult createGraphicsContext(const ContextSettings& settings) {
    if (settings.width <= 0 || settings.height <= 0) {
        return {nullptr, "graphics context: size must be positive, got " +
                             std::to_string(settings.width) + "x" +
                             std::to_string(settings.height)};
    }
    if (settings.kind == ContextKind::offscreen) {
        return OffscreenContext::create(settings);
    }
    return WindowContext::create(settings);
}

}  // namespace tl
