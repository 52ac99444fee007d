#pragma once
// An interface object that announces itself: each time it becomes active it plays the bonus
// text sound (audioBonusText) as a one-shot sound.

#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

class PlayAudioOnEnable : public tl::Component {
  public:
    static constexpr std::string_view kTypeName = "PlayAudioOnEnable";
    static void describe(tl::TypeBuilder<PlayAudioOnEnable>& type);

  protected:
    void onEnable() override;
};
