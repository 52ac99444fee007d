#pragma once
// The countdown that ends a pause: MessageTimeCount (the dialog) puts a counting number on
// itself; the number's own real-time animation calls UpdateCountTime.UpdateValueCount once a
// count, and at 0 the game clock runs again, the dialog hides and the number goes.

#include <string_view>

#include "core/ModulesTypes.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

class MessageTimeCount : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "MessageTimeCount";
    static void describe(tl::TypeBuilder<MessageTimeCount>& type);

    // ---- editor values --------------------------------------------------------------------
    ObjectRef effectTimeShow;  // template of the counting number
    tl::Vec3 pointShow{0, -35, 0};
    int numberBegin = 3;
    ObjectRef textStartIn;

    void StartCount();
};

class UpdateCountTime : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "UpdateCountTime";
    static void describe(tl::TypeBuilder<UpdateCountTime>& type);

    // ---- editor values --------------------------------------------------------------------
    ObjectRef parentMe;  // the countdown dialog
    int timeBegin = 3;
    ObjectRef myText;

    void UpdateValueCount();

  protected:
    void onEnable() override;

  private:
    void ShowCount() const;
};
