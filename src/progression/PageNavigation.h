#pragma once
// The navigation buttons the shop and the runner page share: play, home and rankings. Each
// shows the page it leads to and hides the page it was pressed on.

#include "core/ModulesTypes.h"

namespace PageNavigation {

// Tap sound; the main page comes back and starts a run at once (after rebuilding the menu when
// the last run is over or a new runner was chosen, which set statusGame to over).
void Play(const ObjectRef& fromPage);
// Click sound; the main page comes back reset to its menu.
void GoHome(const ObjectRef& fromPage);
// Click sound; the rankings page opens.
void Rank(const ObjectRef& fromPage);
// Shows `page` and starts the page component on its "MainCamera" child.
void OpenPage(const ObjectRef& page);
// The page's best-score counter counts up to the best score (straight to it without the
// count-up effect).
void ShowBestScore(const ObjectRef& label);

}  // namespace PageNavigation
