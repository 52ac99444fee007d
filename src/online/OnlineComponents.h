#pragma once
// Makes the component types of the score server client, the rankings pages, the realtime race and
// the social friends known to content. Called once at start-up, before content names them.

void registerOnlineComponents();
