#pragma once
// Makes the runner's component types (worn item placements, and later the runner, the chaser
// and the run camera) known to content. Called once at start-up, before content names them.

void registerRunnerComponents();
