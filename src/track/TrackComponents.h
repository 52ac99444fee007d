#pragma once
// Makes the component types of the terrain stream and blocks, barriers, collectibles and scenery
// known to content. Called once at start-up, before content names them.

void registerTrackComponents();
