#pragma once
// Makes the runner's component types (the runner, its hoverboards, worn item placements, and
// later the chaser and the run camera) known to content. Called once at start-up, before
// content names them.

void registerRunnerComponents();
