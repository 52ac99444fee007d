#pragma once
// Makes the services kit's components known to content.

void registerServicesComponents();
