/*
 * Keeps a queue of timed messages and draws the front one with a fade. show reaches the queue
 * owned by the world's UiSystem and add appends to it; advance ages the front entry and drops it
 * when its time is up, so the next starts from zero. draw only reads the queue, and its fade
 * follows from the time advance has added.
 */
#include "platform/ui/toasts.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_paint.h"
#include "platform/ui/ui_system.h"

namespace tl {
namespace {

constexpr float kFade = 0.2f;
constexpr std::size_t kMaxQueued = 8;
constexpr float kWidth = 420, kHeight = 70, kFromBottom = 110;
constexpr float kTextSize = 22;

}  // namespace

void Toasts::show(World& world, std::string_view text, float seconds) {
    if (UiSystem* ui = world.system<UiSystem>()) {
        ui->toasts().add(text, seconds);
        return;
    }
    Log::info("toast: " + std::string(text));
}

void Toasts::add(std::string_view text, float seconds) {
    // Written as a negated comparison so that a NaN duration is refused too.
    if (text.empty() || !(seconds > 0))
        return;
    // A burst of the same message shows once; a flood drops the oldest waiting ones.
    if (!queue_.empty() && queue_.back().text == text)
        return;
    // The front entry is on screen, so the one behind it is dropped instead.
    if (queue_.size() >= kMaxQueued)
        queue_.erase(queue_.begin() + 1);
    queue_.push_back({std::string(text), seconds, 0});
}

void Toasts::advance(float realSeconds) {
    if (queue_.empty())
        return;
    // Negative steps count as zero. Time beyond the toast's end is not carried over to the next
    // one.
    queue_.front().shown += std::max(0.0f, realSeconds);
    if (queue_.front().shown >= queue_.front().seconds)
        queue_.pop_front();
}

// The view points into the queued string, so use it before add or advance changes the queue.
std::string_view Toasts::current() const {
    return queue_.empty() ? std::string_view{} : std::string_view(queue_.front().text);
}

void Toasts::draw(UiDrawContext& context, const CanvasScale& scale) {
    if (queue_.empty())
        return;
    const Toast& toast = queue_.front();
    // The smallest of full opacity, fade-in and fade-out wins: a 2 s toast is at 0.5 after 0.1 s
    // and again at 1.9 s. One shorter than 0.4 s never becomes fully opaque.
    const float fade = std::min({1.0f, toast.shown / kFade, (toast.seconds - toast.shown) / kFade});
    // The context is shared with whatever is drawn next, so its alpha is put back at the end.
    const float saved = context.alpha;
    context.alpha = std::max(0.0f, fade);
    const Affine2D m = Affine2D::rotationScale({1, 0}, {scale.factor, scale.factor});
    const Vec2 lo{(scale.size.x - kWidth) / 2, kFromBottom};
    paintBox(context, m, lo, lo + Vec2{kWidth, kHeight}, {0.1f, 0.1f, 0.12f, 0.85f},
             "shape:rounded");
    TextStyle style;
    style.size = kTextSize;
    style.color = {1, 1, 1, 1};
    style.horizontal = HorizontalAlignment::center;
    style.vertical = VerticalAlignment::middle;
    style.richText = false;
    block_.draw(context, m, lo + Vec2{12, 0}, {kWidth - 24, kHeight}, toast.text, style,
                {1, 1, 1, 1});
    context.alpha = saved;
}

}  // namespace tl
