#pragma once
// Short messages shown over every canvas near the bottom of the screen, one at a time in the
// order they were asked for, each for its seconds of real time (they keep going while the game
// is paused), fading in and out.
//
//   Toasts::show(world, "Stela Unlocked Successfully.", 2);

#include <deque>
#include <string>
#include <string_view>

#include "platform/ui/ui_text_block.h"

namespace tl {

class World;
struct CanvasScale;

class Toasts {
  public:
    // Queues a toast on the world's UI (logged when the world has none).
    static void show(World& world, std::string_view text, float seconds);

    void add(std::string_view text, float seconds);
    // Advances by `realSeconds`.
    void advance(float realSeconds);
    // The toast on screen now, or empty.
    std::string_view current() const;
    void draw(UiDrawContext& context, const CanvasScale& scale);

  private:
    struct Toast {
        std::string text;
        float seconds = 0;
        float shown = 0;
    };
    std::deque<Toast> queue_;
    UiTextBlock block_;
};

}  // namespace tl
