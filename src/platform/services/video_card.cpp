/*
 * Builds the video card from UI parts and runs it. Build wires the parts to a VideoCard on the
 * root object, whose onFrame advances the bar and the countdown. The card ends through the owner's
 * finish, either as skipped from the button or as rewarded when the time is up, and finish
 * destroys the root with everything the card needs.
 */
#include "platform/services/video_card.h"

#include <cmath>
#include <string>

#include "platform/scene/field_traits.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/services/desktop_rewarded_video.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace tl {
namespace {

// Over every canvas of the game, under nothing but the toasts.
constexpr int kCardSortOrder = 1000;

// Layout of one part, as Part copies it to a UiRect: both anchors are fractions of the parent, so
// {0.5, 0.5} twice centres the part and {1, 0} twice ties it to a corner.
struct Box {
    Vec2 anchorMin, anchorMax, position, size;
};
constexpr Box kFull{{0, 0}, {1, 1}, {0, 0}, {0, 0}};

GameObject& Part(World& world, GameObject* parent, const char* name, const Box& box) {
    GameObject& object = world.createObject(name, parent);
    auto& rect = object.addComponent<UiRect>();
    rect.anchorMin = box.anchorMin;
    rect.anchorMax = box.anchorMax;
    rect.sizeDelta = box.size;
    rect.setAnchoredPosition(box.position);
    return object;
}

UiImage& Paint(GameObject& object, std::string_view sprite, Color color) {
    auto& image = object.addComponent<UiImage>();
    image.setSprite(sprite);
    image.color = color;
    return image;
}

Text& Label(GameObject& object, std::string_view text, float size, Color color) {
    auto& label = object.addComponent<Text>();
    label.setText(text);
    label.setFont("NotoSans-Bold");
    label.size = size;
    label.color = color;
    label.wrap = false;
    return label;
}

}  // namespace

// The skip button in Build refers to this operation by its name, so the two strings must stay the
// same.
void VideoCard::describe(TypeBuilder<VideoCard>& type) {
    type.operation("Skip", &VideoCard::Skip);
}

GameObject& VideoCard::Build(World& world, DesktopRewardedVideo& owner, float seconds) {
    constexpr Color kShade{0.04f, 0.05f, 0.09f, 0.96f};
    constexpr Color kScreen{0.17f, 0.3f, 0.49f, 1};
    constexpr Color kLight{1, 1, 1, 1};
    constexpr Color kAccent{1, 0.82f, 0.25f, 1};

    // Part takes a C string; data() is fit for that only because kCardName views a whole string
    // literal, which ends in a null character.
    GameObject& root = Part(world, nullptr, DesktopRewardedVideo::kCardName.data(), kFull);
    root.addComponent<Canvas>().sortOrder = kCardSortOrder;
    Paint(Part(world, &root, "Backdrop", kFull), "", kShade).raycastTarget = true;

    GameObject& screen =
        Part(world, &root, "Screen", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {400, 250}});
    Paint(screen, "shape:rounded", kScreen);
    Paint(Part(world, &screen, "Ring", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {130, 130}}),
          "shape:ring", kLight);
    GameObject& left =
        Part(world, &screen, "SecondsLeft", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {120, 120}});
    Text& secondsLeft = Label(left, "", 56, kLight);

    GameObject& track =
        Part(world, &root, "Progress", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -110}, {400, 14}});
    Paint(track, "shape:rounded", {1, 1, 1, 0.2f});
    UiImage& bar = Paint(Part(world, &track, "Bar", kFull), "shape:rounded", kAccent);
    bar.fillMethod = FillMethod::horizontal;
    bar.fillAmount = 0;

    // A skip mark drawn from a chevron and a bar, so the card reads the same in every language.
    GameObject& skip = Part(world, &root, "buttonSkip", {{1, 0}, {1, 0}, {-100, 70}, {150, 64}});
    Paint(skip, "shape:rounded", {1, 1, 1, 0.9f});
    auto& button = skip.addComponent<Button>();
    button.onClick.push_back(UiBinding{&root, "Skip", ""});
    Label(Part(world, &skip, "Mark", {{0.5f, 0.5f}, {0.5f, 0.5f}, {-8, 2}, {70, 60}}), "\u00BB", 48,
          kScreen);
    Paint(Part(world, &skip, "Stop", {{0.5f, 0.5f}, {0.5f, 0.5f}, {26, 0}, {8, 32}}), "", kScreen);

    // Added to the root, the object the button's binding targets, and given the parts onFrame
    // updates.
    VideoCard& card = root.addComponent<VideoCard>();
    card.owner_ = &owner;
    card.bar_ = &bar;
    card.secondsLeft_ = &secondsLeft;
    card.seconds_ = seconds;
    // Shows the starting number at once, without waiting for the first onFrame: 3 seconds gives
    // "3".
    secondsLeft.setText(std::to_string(static_cast<int>(std::ceil(seconds))));
    return root;
}

// Leaves the card's teardown to finish, which destroys the object holding this component, so
// nothing may use the members after the call.
void VideoCard::Skip() {
    if (owner_)
        owner_->finish(VideoOutcome::skipped);
}

void VideoCard::onFrame() {
    elapsed_ += world().time().unscaledDeltaTime;
    // A length of zero or less shows a full bar instead of dividing by it; min keeps a late frame
    // from passing 1, as 3.1 of 3 seconds would.
    if (UiImage* bar = bar_.get())
        bar->fillAmount = seconds_ > 0 ? std::min(1.0f, elapsed_ / seconds_) : 1;
    if (Text* left = secondsLeft_.get()) {
        // Rounded up, so "0" appears only when the time is over: with 3 seconds, 0.5 elapsed
        // leaves 2.5 and shows "3", while 2.2 elapsed shows "1". The max stops an overshoot from
        // going negative.
        const int whole = static_cast<int>(std::ceil(std::max(0.0f, seconds_ - elapsed_)));
        left->setText(std::to_string(whole));
    }
    // Kept last, after the bar and text are updated, because finish destroys the object this
    // component belongs to.
    if (elapsed_ >= seconds_ && owner_)
        owner_->finish(VideoOutcome::rewarded);
}

}  // namespace tl
