#pragma once
// The page after a run that beat the best score: its title, the new best counting up, and the
// player's runner running into view. A tap or the back key moves on, to the mystery boxes when
// the run brought some, otherwise to the rankings page.

#include <string_view>

#include "core/ModulesTypes.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

class PageHighScore : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "PageHighScore";
    static void describe(tl::TypeBuilder<PageHighScore>& type);

    // ---- editor values --------------------------------------------------------------------
    ObjectRef textHighScore;
    tl::Vec3 pointBeginHero{0, 0, 0}, pointShowHero{0, 0, 0}, angleBeginHero{0, 0, 0};
    float speedMove = 3.0f;

    // ---- state ----------------------------------------------------------------------------
    ObjectRef myHero;

    // ---- operations -----------------------------------------------------------------------
    void CallStart();
    void TapToContinue();
    void MovePageOver();

  protected:
    void onFrame() override;
};
