#include "core/PlayAudioOnEnable.h"

#include "core/Modules.h"

// No editor values and nothing to call by name: it only listens for activation.
void PlayAudioOnEnable::describe(tl::TypeBuilder<PlayAudioOnEnable>&) {}

void PlayAudioOnEnable::onEnable() {
    Modules::PlayAudioClipFree(Modules::audioBonusText, false);
}
