#pragma once
// The free-reward dialogs of the menu: a bar fills over `secondsCooldown` seconds after the
// reward was last asked for; only a full bar lets the player start the rewarded video. The
// wait is timed from a moment kept in the settings store, so it runs on while the dialog is
// closed and across launches. CooldownKey offers a key, CooldownSkis a hoverboard; the two
// differ only in their rule (stored moment, reward, texts), and the social-follow dialog
// carries a second CooldownKey on the same moment.

#include <string_view>

#include "core/ModulesTypes.h"
#include "localization/AllLanguages.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"
#include "services/AdsManager.h"

// What one kind of free-reward dialog times and offers.
struct CooldownRule {
    std::string_view storedMoment;      // the date functions' name ("GetKey")
    RewardType reward;                  // asked of the advert coordinator
    std::string_view itemBonusViewAds;  // what the video is for ("Key")
    int& (*count)();                    // the menu counter's total
    AllLanguages::Texts AllLanguages::*title;
    AllLanguages::Texts AllLanguages::*info;
};

class CooldownTimer : public tl::Component {
  public:
    // ---- editor values --------------------------------------------------------------------
    int secondsCooldown = 15;
    ObjectRef runProgress;  // an Image whose fill is the share of the wait done
    ObjectRef textNumMenu;  // the menu counter of keys or hoverboards
    ObjectRef messageBox;   // the dialog, closed by "TriClose"

    // ---- state ----------------------------------------------------------------------------
    bool allowClick = false;

    // ---- editor values: texts -------------------------------------------------------------
    ObjectRef textTitle, textInfo, textStatus;

    // ---- operations -----------------------------------------------------------------------
    void ShowMessageBox();
    void UpdateTime();
    void ButtonViewAdsClick();
    void ButtonCloseClick();

    const CooldownRule& rule() const { return rule_; }
    // Seconds from the stored moment to now (negative when the clock was set back).
    double SecondsWaited() const;

  protected:
    explicit CooldownTimer(const CooldownRule& rule) : rule_(rule) {}
    template <class T>
    static void describeTimer(tl::TypeBuilder<T>& type);

  private:
    float BarFill() const;
    void SetBarFill(float fill) const;
    void SetStatus(AllLanguages::Texts AllLanguages::*text) const;

    const CooldownRule& rule_;
};

class CooldownKey : public CooldownTimer {
  public:
    static constexpr std::string_view kTypeName = "CooldownKey";
    static void describe(tl::TypeBuilder<CooldownKey>& type);
    CooldownKey();
};

class CooldownSkis : public CooldownTimer {
  public:
    static constexpr std::string_view kTypeName = "CooldownSkis";
    static void describe(tl::TypeBuilder<CooldownSkis>& type);
    CooldownSkis();
};
