// The swipe sensitivity setting, applied to the main page that reads the gestures.

#include "core/Modules.h"
#include "platform/scene/object.h"
#include "run/PageMainGame.h"

void Modules::UpdateValueSensitivity() {
    const tl::GameObject* root = containMainGame.get();
    if (PageMainGame* page = root ? root->getComponentInChildren<PageMainGame>(true) : nullptr)
        page->ApplySensitivity(valueSensitivity);
}
