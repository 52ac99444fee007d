#pragma once
// Makes the progression components (shop, runner page, mystery box, free-reward timers) known
// to content.

void registerProgressionComponents();
