#pragma once
// The pause dialog of a run: opening it stops the game clock; resuming closes it and runs the
// 3-2-1 countdown, at whose end the clock runs again; going home banks the run and returns to
// the menu. The back key while it is open resumes, read whatever the clock does.

#include <cstdint>
#include <string_view>

#include "core/ModulesTypes.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

class MessagePauseGame : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "MessagePauseGame";
    static void describe(tl::TypeBuilder<MessagePauseGame>& type);

    // ---- editor values --------------------------------------------------------------------
    ObjectRef countTimeResume;  // the countdown dialog
    ObjectRef effectCount;      // template of the counting number
    ObjectRef butShareVideo;
    ObjectRef textSetting, textGoHome, textButUpVideo;

    // ---- operations -----------------------------------------------------------------------
    // The set-up when the dialog opens: its labels, then the clock stops.
    void ShowMessageBox();
    void UpdateLanguages();
    // Resume after the countdown (at once when the scene has no countdown dialog).
    void ButtonCloseClick();
    void ButtonHomeClick();

  protected:
    void onEnable() override;
    void onFrame() override;

  private:
    std::uint64_t openedFrame_ = 0;  // the back key that opened it does not close it
};
