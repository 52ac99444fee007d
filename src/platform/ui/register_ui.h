#pragma once
// Registers every UI component type, so content can name them.

namespace tl {

void registerUiComponents();

}  // namespace tl
