#include "app/game_start.h"

#include "core/Modules.h"

namespace tl {

void startGame(World&) {
    Modules::LoadDataSave();
}

}  // namespace tl
