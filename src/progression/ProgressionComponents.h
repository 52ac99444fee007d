#pragma once
// Makes the component types of missions and challenges, the shop, runners and hoverboards, the
// mystery box and the free-reward timers known to content. Called once at start-up, before content
// names them.

void registerProgressionComponents();
