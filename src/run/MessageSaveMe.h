#pragma once
// The dialogs after a crash. The save-me offer runs for timeCooldown seconds of physics steps,
// its fill emptying meanwhile: the player revives for keys (the price doubles with each revival
// of the run), watches a video to revive for free (the clock stands still while it plays), or
// lets the time run out, which ends the run. Keys that fall short open the key dialog, whose
// apply button tries again and whose cancel ends the run. The very first lost run of an
// installation ends through the first-bonus dialog.

#include <string_view>

#include "core/ModulesTypes.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

class MessageSaveMe : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "MessageSaveMe";
    static void describe(tl::TypeBuilder<MessageSaveMe>& type);

    // ---- editor values --------------------------------------------------------------------
    ObjectRef iconCooldown;  // filled image that empties while the offer runs
    ObjectRef textKey;       // the price in keys
    ObjectRef totalTextKey;  // the keys owned
    int timeCooldown = 3;    // seconds
    ObjectRef butShareVideo;
    ObjectRef textSaveMe, textButUpVideo;

    // ---- state ----------------------------------------------------------------------------
    bool mesShow = false;    // the offer is running
    int totalTime = 0;       // physics steps of the offer
    int tunTime = 0;         // steps elapsed
    bool stopTimer = false;  // a rewarded video is showing

    // The offer component started last; the advert coordinator reports a watched video to it.
    static inline tl::Handle<MessageSaveMe> instance;

    // ---- the offer ------------------------------------------------------------------------
    void StartShowMessage();
    void ButtonSaveMeClick();
    void WatchVediotoContine();
    void vedioSuccessToContinue();
    void PanelOutsideClick();
    // A video that ended without a reward: the offer counts on.
    static void ReleaseTimer();

    // Ends a run that is not revived: the first bonus on the first lost run, else game over.
    static void EndRun();

  protected:
    void onStart() override;
    void onPhysicsStep() override;
    void onDestroy() override;

  private:
    void Close();
    void ShowFill() const;
};

class MessageBuyKeys : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "MessageBuyKeys";
    static void describe(tl::TypeBuilder<MessageBuyKeys>& type);

    void StartShowMessage();
    void ButtonApply();
    void ButtonCancel();
};

class MessageBonusFirst : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "MessageBonusFirst";
    static void describe(tl::TypeBuilder<MessageBonusFirst>& type);

    void ButtonCloseBox();
};
