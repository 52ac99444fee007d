#pragma once
// Makes the run screen's component types known to content. Called once at start-up, before the
// game scene is loaded.

void registerRunComponents();
