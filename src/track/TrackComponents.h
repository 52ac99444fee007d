#pragma once
// Makes the track's component types (blocks and pool, stream, barriers, bonus floor, scenery
// effects) known to content. Called once at start-up, before content names them.

void registerTrackComponents();
