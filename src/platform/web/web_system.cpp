/*
 * Polls the web client once at each frame's start.
 */
#include "platform/web/web_system.h"

#include "platform/web/web_client.h"

namespace tl {

void WebSystem::beginFrame(World&) {
    client_.poll();
}

}  // namespace tl
