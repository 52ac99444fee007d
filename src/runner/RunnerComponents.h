#pragma once
// Makes the runner's component types known to content by name.

void registerRunnerComponents();
