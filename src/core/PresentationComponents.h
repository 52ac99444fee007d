#pragma once
// Makes the shared presentation component types (worn item placements, announcing objects)
// known to content. Called once at start-up, before content names them.

void registerPresentationComponents();
