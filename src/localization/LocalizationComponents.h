#pragma once
// Makes the translation tables known to the state block (its languages, their codes and the
// texts it writes itself). The tables have no component types of their own; the language
// dialog is the run screen's. Called once at start-up, before the saved progress is loaded.

void registerLocalizationComponents();
