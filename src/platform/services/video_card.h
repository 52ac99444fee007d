#pragma once
// The desktop stand-in's video: a full-screen card with a bar that fills over the card's
// length, the seconds left, and a skip button. Built in code (it is the advert network's own
// screen, not game content) and drawn over every canvas of the game.

#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

namespace tl {

class DesktopRewardedVideo;
class World;
class GameObject;
class UiImage;
class Text;

class VideoCard : public Component {
  public:
    static constexpr std::string_view kTypeName = "VideoCard";
    static void describe(TypeBuilder<VideoCard>& type);

    // Builds the card as a root object of `world`, reporting to `owner` when it ends.
    static GameObject& Build(World& world, DesktopRewardedVideo& owner, float seconds);

    // ---- operations -----------------------------------------------------------------------
    void Skip();
    float elapsed() const { return elapsed_; }

  protected:
    void onFrame() override;

  private:
    DesktopRewardedVideo* owner_ = nullptr;
    Handle<UiImage> bar_;
    Handle<Text> secondsLeft_;
    float seconds_ = 0;
    float elapsed_ = 0;
};

}  // namespace tl
