#pragma once
// Makes the state block's own component types (objects that announce themselves) known to
// content. Called once at start-up, before content names them.

void registerCoreComponents();
