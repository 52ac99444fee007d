#pragma once
// Makes the component types of remote configuration, adverts, the native bridge, notifications,
// sign-in and analytics known to content. Called once at start-up, before content names them.

void registerServicesComponents();
