/*
 * Flattens the shown canvas trees into a list of things to draw and a list of rectangles that take
 * touches, and answers drawing and touches from those lists until the next layout. A layout pass
 * hands a frame of transform, size, alpha, touch flags and clip from parent to child, and appends
 * as it goes, so what comes later lies on top. Drawing replays the items in order, while hit
 * testing reads the hits from the back. Pointer events are handled at the start of a frame, so
 * they are judged by an earlier layout. The pass number marks rectangles placed by the latest
 * layout.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "platform/render/renderer.h"
#include "platform/scene/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_control.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_group.h"
#include "platform/ui/ui_mask.h"
#include "platform/ui/ui_physics_2d.h"
#include "platform/ui/ui_rect.h"

namespace tl {
namespace {

// A drag this far (screen pixels) from the press turns a press inside a scroll list into a
// scroll.
constexpr float kScrollSlop = 12;

// No clip means the point is inside wherever it is. The edges count as inside.
bool inside(const std::optional<Rect>& clip, Vec2 p) {
    return !clip || (p.x >= clip->x && p.x <= clip->x + clip->width && p.y >= clip->y &&
                     p.y <= clip->y + clip->height);
}

// Rectangles that do not meet give a size of zero, not a negative one: x 0 to 100 against x 150 to
// 200 gives x0 = 150 and x1 = 100, so the width is max(0, -50) = 0.
Rect intersect(const std::optional<Rect>& outer, const Rect& r) {
    if (!outer)
        return r;
    const float x0 = std::max(outer->x, r.x), y0 = std::max(outer->y, r.y);
    const float x1 = std::min(outer->x + outer->width, r.x + r.width);
    const float y1 = std::min(outer->y + outer->height, r.y + r.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The object's own rotation about z and its scale, around its pivot.
Affine2D ownTurnAndScale(const Transform& t) {
    const Quat q = t.localRotation();
    // Most of the UI is not turned; this is exactly what the rotation below gives then (the
    // test is on the bits: comparing four floats costs more than the rest of the placement).
    const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    // The bit test is stricter than equality: a -0.0 component or a w of -1 fails it and merely
    // takes the slower path below, which gives the same placement.
    if ((bits(q.x) | bits(q.y) | bits(q.z)) == 0 && bits(q.w) == bits(1.0f)) {
        const Vec3 s = t.localScale();
        return Affine2D::rotationScale({1, 0}, {s.x, s.y});
    }
    // Only the direction of the turned x axis within the screen plane is kept. A quarter turn
    // about z gives the axis {0, 1}. A turn that points x straight along z leaves no length to
    // divide by, so it counts as no turn.
    const Vec3 x = q.rotate({1, 0, 0});
    const float length = std::sqrt(x.x * x.x + x.y * x.y);
    const Vec2 axis = length > 1e-6f ? Vec2{x.x / length, x.y / length} : Vec2{1, 0};
    const Vec3 s = t.localScale();
    return Affine2D::rotationScale(axis, {s.x, s.y});
}

}  // namespace

UiSystem::UiSystem(World& world)
    : world_(world),
      sprites_(world),
      arithmetic_([this](GameObject& child, float width) -> std::optional<Vec2> {
          // An empty result tells the layout group that the child has no text to measure. The unit
          // is read when the call is made, so it is the one groupArithmetic set last.
          Text* text = child.getComponent<Text>();
          if (!text || !text->enabled() || text->text().empty())
              return std::nullopt;
          return text->measure(text_, width, measureUnit_);
      }) {
    text_.registerStandardFonts();
    // Systems live as long as their world and go with it, so the router is never left behind
    // for a running input system (and the world's lookups are gone by the time this is
    // destroyed).
    if (InputSystem* input = world.system<InputSystem>())
        input->setRouter(this);
}

// ---- layout -------------------------------------------------------------------------------

namespace {

// Every shown canvas of the subtree, nested ones too.
void FindShownCanvases(const GameObject& object, std::vector<Handle<Canvas>>& found) {
    // An inactive object ends the walk for its whole subtree, but a disabled canvas does not:
    // canvases below it are still found. Whatever is hidden now is added by canvasShown later.
    if (!object.activeInHierarchy())
        return;
    if (Canvas* canvas = object.getComponent<Canvas>(); canvas && canvas->enabled())
        found.emplace_back(canvas);
    for (int i = 0; i < object.childCount(); ++i)
        FindShownCanvases(object.child(i), found);
}

// Where an object comes in a depth-first walk of the scene: its root's place among the roots,
// then its place among its siblings at each level down.
void FindTreePosition(const World& world, const GameObject& object, std::vector<size_t>& position) {
    position.clear();
    const GameObject* at = &object;
    // Indices are gathered from the object upwards and turned round at the end. The second child
    // of the first child of the third root is collected as 1, 0, 2 and becomes {2, 0, 1}.
    for (; at->parent(); at = at->parent()) {
        const GameObject& parent = *at->parent();
        for (int i = 0; i < parent.childCount(); ++i) {
            if (&parent.child(i) == at) {
                position.push_back(static_cast<size_t>(i));
                break;
            }
        }
    }
    const auto& roots = world.roots();
    for (size_t i = 0; i < roots.size(); ++i) {
        if (roots[i].get() == at) {
            position.push_back(i);
            break;
        }
    }
    std::reverse(position.begin(), position.end());
}

// Whether the object is still at `position`: every object on the way up still sits at its
// index there (the walk reads only the live tree, so what it vouches for is current).
bool StillAt(const World& world, const GameObject& object, const std::vector<size_t>& position) {
    // Costs one index check per level, where FindTreePosition searches the siblings at each level.
    size_t level = position.size();
    const GameObject* at = &object;
    for (; at->parent(); at = at->parent()) {
        // The last index left belongs to the root, so an object that still has a parent here now
        // lies deeper than it did.
        if (level <= 1)
            return false;
        const GameObject& parent = *at->parent();
        const size_t index = position[--level];
        if (index >= static_cast<size_t>(parent.childCount()) ||
            &parent.child(static_cast<int>(index)) != at)
            return false;
    }
    const auto& roots = world.roots();
    // A level other than 1 means the object has moved up the tree or the position is empty. That
    // test comes first, so position[0] is not read from an empty vector.
    return level == 1 && position[0] < roots.size() && roots[position[0]].get() == at;
}

// Disabled canvases above do not count, so a canvas under one is laid out by itself.
bool InsideCanvas(const GameObject& object) {
    for (const GameObject* above = object.parent(); above; above = above->parent()) {
        if (const Canvas* canvas = above->getComponent<Canvas>(); canvas && canvas->enabled())
            return true;
    }
    return false;
}

}  // namespace

// Leaves the node's children alone: each child node is checked against its own object and stamp
// when the walk reaches it. Whether a component is enabled is not remembered here, since the code
// that uses the parts asks for that in each pass.
void UiSystem::findParts(Node& node, const GameObject& object) {
    node.object = &object;
    node.componentsStamp = object.componentsStamp();
    node.parts = {};
    node.acting.clear();
    Parts& parts = node.parts;
    for (const auto& component : object.components()) {
        // A live object's list holds no destroyed component: one goes from the list as it is
        // destroyed, so the stamp then changes and the parts are found again.
        if (component->destroyed())
            continue;
        Component& c = *component;
        if (!parts.rect)
            parts.rect = componentCast<UiRect>(c);
        if (!parts.layoutGroup)
            parts.layoutGroup = componentCast<UiLayoutGroup>(c);
        if (!parts.group)
            parts.group = componentCast<UiGroup>(c);
        parts.clips = parts.clips || componentCast<ScrollList>(c) || componentCast<UiMask>(c);
        const Acting acting{&c, componentCast<UiControl>(c), componentCast<UiDrawable>(c),
                            componentCast<Dropdown>(c), componentCast<UiGraphic>(c)};
        // The other components are left out, so addComponents visits only those that have
        // something to do.
        if (acting.control || acting.drawable || acting.dropdown || acting.graphic)
            node.acting.push_back(acting);
    }
}

void UiSystem::canvasShown(Canvas& canvas) {
    // Until the first layout has looked for them, the canvases are found there.
    if (!canvasesFound_)
        return;
    for (const KnownCanvas& known : knownCanvases_) {
        if (known.canvas.get() == &canvas)
            return;
    }
    // Growing the vector can move its entries and leave the pointers in placedCanvases_ stale, but
    // collectCanvases refills those before reading them. The node trees stay where they are
    // because each is held through its own pointer.
    knownCanvases_.emplace_back(&canvas);
}

void UiSystem::collectCanvases() {
    if (!canvasesFound_) {
        std::vector<Handle<Canvas>> found;
        for (const auto& root : world_.roots())
            FindShownCanvases(*root, found);
        for (Handle<Canvas>& canvas : found)
            knownCanvases_.emplace_back(std::move(canvas));
        // From here on canvasShown does the adding, and the scene is not searched for canvases
        // again.
        canvasesFound_ = true;
    }
    // Has to come before the loop below, which uses each canvas without a null check. Hidden
    // canvases stay in the list and keep their trees for when they are shown again.
    std::erase_if(knownCanvases_, [](const KnownCanvas& known) { return !known.canvas; });
    placedCanvases_.clear();
    for (KnownCanvas& known : knownCanvases_) {
        Canvas* canvas = known.canvas.get();
        // A canvas inside a canvas is laid out as part of the outer one.
        if (!canvas->isActiveAndEnabled() || InsideCanvas(canvas->gameObject()))
            continue;
        // The scene order rarely changes: the place found before is checked, not searched.
        if (known.position.empty() || !StillAt(world_, canvas->gameObject(), known.position))
            FindTreePosition(world_, canvas->gameObject(), known.position);
        placedCanvases_.push_back(&known);
    }
    // Positions compare index by index, and a shorter one comes before its own extensions, which
    // is the order of a depth-first walk: {0, 2}, then {1}, then {1, 0}.
    std::sort(placedCanvases_.begin(), placedCanvases_.end(),
              [](const KnownCanvas* a, const KnownCanvas* b) { return a->position < b->position; });
    shownCanvases_.clear();
    for (const KnownCanvas* known : placedCanvases_) {
        GameObject& object = known->canvas->gameObject();
        shownCanvases_.push_back({&object, object.getComponent<Canvas>(), known->tree.get()});
    }
}

void UiSystem::applyGroup(const Parts& parts, Frame& frame) {
    // Groups only ever narrow what comes from above: two nested alphas of 0.5 give 0.25, and a
    // flag switched off higher up cannot be switched on again below. The change reaches the object
    // itself and its subtree, as each object works on its own copy of the frame.
    if (const UiGroup* group = parts.group; group && group->enabled()) {
        frame.alpha *= clamp01(group->alpha);
        frame.interactable = frame.interactable && group->interactable;
        frame.blocksTouches = frame.blocksTouches && group->blocksTouches;
    }
}

inline void UiSystem::addComponents(const Node& node, const Frame& frame) {
    UiRect* rect = node.parts.rect;
    for (const Acting& acting : node.acting) {
        Component* component = acting.component;
        if (component->destroyed() || !component->enabled())
            continue;
        UiControl* control = acting.control;
        // A control is usable only if it and the groups above it allow it. Its look is refreshed
        // with that answer before its draw item is added, even when the object has no rectangle.
        const bool usable = control && control->interactable && frame.interactable;
        if (control)
            control->refreshLook(usable);
        if (acting.drawable && rect)
            drawItems_.push_back(
                {component, acting.drawable, rect, frame.alpha, frame.clip, false});
        // An open dropdown can give two items, its own drawing above and its list here. The count
        // tells layout whether any items have to be moved to the end.
        if (acting.dropdown && rect && acting.dropdown->isOpen()) {
            drawItems_.push_back({component, nullptr, rect, frame.alpha, frame.clip, true});
            ++popups_;
        }
        if (!rect || !frame.blocksTouches)
            continue;
        // A control that is not usable still leaves a hit, so a press on it is swallowed and does
        // not reach what lies beneath.
        const bool target = acting.graphic && acting.graphic->raycastTarget;
        if (control || target)
            hits_.push_back({rect, control, usable, frame.clip});
    }
}

inline void UiSystem::layoutChildren(GameObject& object, Node& node, const Frame& frame) {
    const size_t count = static_cast<size_t>(object.childCount());
    // Nodes go by child index. When children are added, removed or reordered, a node may meet a
    // different object, which refresh notices and searches again.
    if (node.children.size() != count)
        node.children.resize(count);
    for (size_t i = 0; i < count; ++i) {
        GameObject& child = object.child(static_cast<int>(i));
        if (child.activeInHierarchy())
            layoutObject(child, node.children[i], frame);
    }
}

void UiSystem::layout() {
    // Each rectangle placed below is stamped with this number, which lets locate tell current
    // placements from stale ones.
    ++pass_;
    laidOutFrame_ = world_.time().frameCount;
    hits_.clear();
    drawItems_.clear();
    canvases_.clear();
    collectCanvases();
    // The bodies step inside the canvases of the last layout.
    const bool sameRoots =
        canvasRoots_.size() == shownCanvases_.size() &&
        std::equal(canvasRoots_.begin(), canvasRoots_.end(), shownCanvases_.begin(),
                   [](const Handle<GameObject>& kept, const ShownCanvas& shown) {
                       return kept.get() == shown.object;
                   });
    if (!sameRoots) {
        canvasRoots_.clear();
        for (const ShownCanvas& shown : shownCanvases_)
            canvasRoots_.emplace_back(shown.object);
    }
    // By ascending sort order, scene order among equals (an insertion sort: stable, and the
    // canvases are few).
    for (size_t i = 1; i < shownCanvases_.size(); ++i) {
        // Only a strictly smaller order moves past its neighbour. Canvases A, B and C with orders
        // 0, 5 and 0 end as A, C, B.
        const ShownCanvas moving = shownCanvases_[i];
        size_t at = i;
        for (; at > 0 && moving.canvas->sortOrder < shownCanvases_[at - 1].canvas->sortOrder; --at)
            shownCanvases_[at] = shownCanvases_[at - 1];
        shownCanvases_[at] = moving;
    }
    for (const ShownCanvas& shown : shownCanvases_) {
        GameObject& root = *shown.object;
        const CanvasScale scale = shown.canvas->scaleFor(screen_);
        Frame frame;
        // A canvas root is placed from the screen alone; its own anchors and transform are not
        // read.
        frame.toScreen = Affine2D::rotationScale({1, 0}, {scale.factor, scale.factor});
        frame.size = scale.size;
        const size_t first = drawItems_.size();
        popups_ = 0;
        Node& node = *shown.tree;
        refresh(node, root);
        if (node.parts.rect)
            node.parts.rect->place({frame.toScreen, frame.min, frame.size, pass_});
        applyGroup(node.parts, frame);
        addComponents(node, frame);
        layoutChildren(root, node, frame);
        // Open lists go over the rest of their canvas.
        if (popups_ > 0) {
            // Only the items of this canvas are split, so its lists cannot rise above a later
            // canvas. Order is kept within both halves: image, list, button becomes image, button,
            // list.
            std::stable_partition(drawItems_.begin() + static_cast<std::ptrdiff_t>(first),
                                  drawItems_.end(),
                                  [](const DrawItem& item) { return !item.popup; });
        }
        canvases_.push_back({first, drawItems_.size(), scale.size, scale.factor});
    }
}

LayoutGroupArithmetic& UiSystem::groupArithmetic(float unitLength) {
    // The one arithmetic object serves all groups, so the unit has to be set anew before each use;
    // a reference kept across the layout of a child could measure with that child's unit.
    measureUnit_ = unitLength;
    return arithmetic_;
}

void UiSystem::layoutObject(GameObject& object, Node& node, const Frame& parent,
                            const LayoutGroupArithmetic::Slot* slot) {
    Frame frame = parent;
    const Transform& t = object.transform();
    const Vec3 position = t.localPosition();
    refresh(node, object);
    const Parts& parts = node.parts;
    UiRect* rect = parts.rect;
    const UiLayoutGroup* group =
        parts.layoutGroup && parts.layoutGroup->enabled() ? parts.layoutGroup : nullptr;
    if (rect) {
        Vec2 size, pivotAt;
        // In a slot the anchors, sizeDelta and local position are ignored; only the pivot, turn
        // and scale still count. A slot at (10, 20) of size (100, 40) with a centred pivot puts
        // the pivot at (60, 40).
        if (slot) {
            size = slot->size;
            pivotAt = slot->min + Vec2{size.x * rect->pivot.x, size.y * rect->pivot.y};
        } else {
            // The anchors span a box in the parent, and sizeDelta is added to its size. In a
            // parent from x -200 to 200, anchors 0.25 and 0.75 give -100 to 100, a box of 200; a
            // sizeDelta of -20 makes the width 180. With pivot 0.5 and position 5 the pivot lies
            // at -100 + 100 + 5 = 5.
            const Vec2 anchorLo = parent.min + Vec2{parent.size.x * rect->anchorMin.x,
                                                    parent.size.y * rect->anchorMin.y};
            const Vec2 anchorHi = parent.min + Vec2{parent.size.x * rect->anchorMax.x,
                                                    parent.size.y * rect->anchorMax.y};
            const Vec2 box = anchorHi - anchorLo;
            size = box + rect->sizeDelta;
            // Uses the parent's unit because the object's own transform is not known until its
            // size and pivot are.
            if (group)
                size = groupArithmetic(parent.toScreen.unitLength()).fittedSize(*group, size);
            pivotAt = anchorLo + Vec2{box.x * rect->pivot.x, box.y * rect->pivot.y} +
                      Vec2{position.x, position.y};
        }
        // Read from the right: turn and scale about the pivot, move the pivot into place, then
        // apply the parent. The origin of the object's space is therefore its pivot, and the
        // rectangle starts at minus pivot times size: a width of 180 with pivot 0.5 starts at -90.
        frame.toScreen = parent.toScreen * Affine2D::translation(pivotAt) * ownTurnAndScale(t);
        frame.min = {-rect->pivot.x * size.x, -rect->pivot.y * size.y};
        frame.size = size;
        rect->place({frame.toScreen, frame.min, frame.size, pass_});
    } else {
        // Without a rectangle the object moves its children but passes on the parent's min and
        // size, so their anchors refer to the nearest rectangle above.
        frame.toScreen =
            parent.toScreen * Affine2D::translation({position.x, position.y}) * ownTurnAndScale(t);
    }
    applyGroup(parts, frame);
    addComponents(node, frame);
    // Done after the object's own items and hits are added, so a mask or list cuts its children
    // but not itself. The bounds rely on the placement made above.
    if (rect && parts.clips)
        frame.clip = intersect(frame.clip, rect->screenBounds());
    if (!rect || !group) {
        // Also called when the object has lost its last child, so that the leftover nodes are
        // dropped.
        if (object.childCount() > 0 || !node.children.empty())
            layoutChildren(object, node, frame);
        return;
    }
    // The slots are kept in a local vector because nested groups use the same arithmetic while the
    // children are laid out.
    const std::vector<LayoutGroupArithmetic::Slot> slots =
        groupArithmetic(frame.toScreen.unitLength()).place(*group, frame.min, frame.size);
    const size_t count = static_cast<size_t>(object.childCount());
    if (node.children.size() != count)
        node.children.resize(count);
    for (size_t i = 0; i < count; ++i) {
        GameObject& child = object.child(static_cast<int>(i));
        if (!child.activeInHierarchy())
            continue;
        // A child the group gave no slot is placed by its own anchors.
        const auto placed = std::find_if(slots.begin(), slots.end(),
                                         [&](const auto& s) { return s.child == &child; });
        layoutObject(child, node.children[i], frame, placed == slots.end() ? nullptr : &*placed);
    }
}

// ---- hit testing and touches --------------------------------------------------------------

const UiSystem::Hit* UiSystem::topHit(Vec2 screen) const {
    // A usable control that captures all presses wins wherever the press lands, with neither its
    // rectangle nor its clip tested. If there are several, the one laid out first wins.
    for (const Hit& hit : hits_) {
        if (hit.control && hit.usable && hit.control->capturesAllPresses())
            return &hit;
    }
    // From the back, so the topmost hit comes first. The rectangle may have been destroyed since
    // the layout, which leaves an empty handle. The returned pointer holds until the next layout
    // clears the list.
    for (auto it = hits_.rbegin(); it != hits_.rend(); ++it) {
        const UiRect* rect = it->rect.get();
        if (rect && inside(it->clip, screen) && rect->containsScreenPoint(screen))
            return &*it;
    }
    return nullptr;
}

bool UiSystem::claimsPointer(Vec2 screenPosition) {
    // True for blocking graphics and unusable controls as well, so presses on them belong to the
    // UI too.
    return topHit(screenPosition) != nullptr;
}

bool UiSystem::claimsKeyboard() const {
    const UiControl* control = focused_.get();
    return control && control->takesKeyboard();
}

std::optional<Vec2> UiSystem::locate(std::string_view path) {
    const GameObject* object = world_.find(path);
    if (!object || !object->activeInHierarchy())
        return std::nullopt;
    const UiRect* rect = object->getComponent<UiRect>();
    // A rectangle the latest layout did not place, such as one outside the shown canvases, has no
    // current position to give.
    if (!rect || rect->placement().frame != pass_)
        return std::nullopt;
    return rect->screenCentre();
}

void UiSystem::dropFocus() {
    if (UiControl* control = focused_.get())
        control->focusLost();
    focused_.reset();
}

void UiSystem::press(Vec2 screen) {
    // Cleared first, so that a press on nothing usable leaves the following drags and release
    // without a target.
    pressed_.reset();
    const Hit* hit = topHit(screen);
    UiControl* control = hit ? hit->control.get() : nullptr;
    // A press on the control that already has the keyboard keeps it; a press on anything else
    // takes it away.
    if (focused_.get() != nullptr && focused_.get() != control)
        dropFocus();
    if (!control || !hit->usable)
        return;
    pressed_ = control;
    pressedRect_ = hit->rect;
    pressedAt_ = screen;
    control->pointerDown(*hit->rect, screen);
}

void UiSystem::drag(Vec2 screen) {
    UiControl* control = pressed_.get();
    const UiRect* rect = pressedRect_.get();
    if (!control || !rect)
        return;
    // Distance is measured from the press, not from the last drag: a move of (9, 9) is about 12.7
    // pixels and passes the limit of 12. A scroll list that is itself pressed is excluded, so the
    // hand-over does not repeat on later drags.
    if (!dynamic_cast<ScrollList*>(control) && (screen - pressedAt_).length() > kScrollSlop) {
        const GameObject* above = control->gameObject().parent();
        ScrollList* list = above ? above->getComponentInParent<ScrollList>() : nullptr;
        UiRect* listRect = list ? list->gameObject().getComponent<UiRect>() : nullptr;
        if (list && listRect && list->interactable) {
            // The first control is released as if the pointer had left it, and it gets no click
            // because release will only see the list.
            control->pointerUp(*rect, screen, false);
            pressed_ = list;
            pressedRect_ = listRect;
            // The list is pressed at the original point and then dragged to the current one, so
            // the distance already covered counts towards the scroll.
            list->pointerDown(*listRect, pressedAt_);
            list->pointerDrag(*listRect, screen);
            return;
        }
    }
    control->pointerDrag(*rect, screen);
}

void UiSystem::release(Vec2 screen) {
    UiControl* control = pressed_.get();
    const UiRect* rect = pressedRect_.get();
    // Cleared before the control is called, so the press is already over whatever its handlers do.
    // The local pointers carry on below.
    pressed_.reset();
    if (!control || !rect)
        return;
    const bool over = rect->containsScreenPoint(screen);
    control->pointerUp(*rect, screen, over);
    // pointerUp may destroy the control, and so may click, hence the test before each further use.
    if (!over || control->destroyed())
        return;
    control->click();
    if (!control->destroyed() && control->takesKeyboard())
        focused_ = control;
}

// ---- frame hooks --------------------------------------------------------------------------

void UiSystem::beginFrame(World&) {
    InputSystem* input = world_.system<InputSystem>();
    if (!input)
        return;
    // A press outside the UI ends any edit.
    if (input->pointerPressed())
        dropFocus();
    // Touches come before the keyboard, so a field tapped in this frame already gets this frame's
    // typed text.
    for (const PointerEvent& event : input->uiPointerEvents()) {
        switch (event.phase) {
            case PointerPhase::press:
                press(event.position);
                break;
            case PointerPhase::hold:
                drag(event.position);
                break;
            case PointerPhase::release:
                release(event.position);
                break;
        }
    }
    if (UiControl* control = focused_.get()) {
        // A false result means the control has ended the edit itself, so the focus is cleared
        // without calling focusLost.
        if (!control->keyboard(input->typedText(), input->keys()))
            focused_.reset();
    }
}

void UiSystem::physicsStep(World& world) {
    // The canvases of the last layout: bodies only stack inside shown UI.
    bodies_.step(world, canvasRoots_, world.time().fixedDeltaTime);
}

void UiSystem::render(World& world) {
    // Unscaled time keeps toasts running when game time is slowed or stopped.
    toasts_.advance(world.time().unscaledDeltaTime);
    if (const InputSystem* input = world.system<InputSystem>()) {
        const Vec2 screen{static_cast<float>(input->screenWidth()),
                          static_cast<float>(input->screenHeight())};
        // A new size makes any layout already done this frame stale. The largest 64-bit value
        // serves as a frame number that does not occur, so the test below lays out again.
        if (!(screen == screen_))
            laidOutFrame_ = ~std::uint64_t{0};
        screen_ = screen;
    }
    // The render overlay may have laid this frame out already.
    if (laidOutFrame_ != world.time().frameCount)
        layout();
}

// ---- drawing ------------------------------------------------------------------------------

void UiSystem::buildDrawList() {
    // Reads the draw items without changing them, so drawOverlay can run it twice on one layout.
    list_.clear();
    UiDrawContext context{list_, textures_, text_, sprites_, 1, world_.time().unscaledTime};
    for (const CanvasEntry& canvas : canvases_) {
        for (size_t i = canvas.firstItem; i < canvas.endItem; ++i) {
            const DrawItem& item = drawItems_[i];
            const UiRect* rect = item.rect;
            Component* component = item.component;
            if (rect->destroyed() || component->destroyed())
                continue;
            if (item.clip)
                list_.pushClip(*item.clip);
            context.alpha = item.alpha;
            if (item.popup) {
                // The cast holds because addComponents sets popup only for components it found to
                // be dropdowns.
                static_cast<Dropdown*>(component)->drawList(context, *rect);
            } else {
                item.drawable->draw(context, *rect);
            }
            if (item.clip)
                list_.popClip();
        }
    }
    // The context still has the alpha of the last item, which would otherwise fade the toasts.
    context.alpha = 1;
    toasts_.draw(context, CanvasScale::fit(screen_, {480, 800}, 0));
}

void UiSystem::prepareDrawing() {
    // Lays out even if this frame already has a layout, so changes made since then are picked up.
    layout();
    buildDrawList();
}

void UiSystem::drawOverlay(Renderer& renderer, Vec2 screenSize) {
    // A size of zero or less is ignored and the last screen size stays in use; the frame is then
    // laid out only if it has not been yet.
    if (screenSize.x > 0 && screenSize.y > 0 && !(screenSize == screen_)) {
        screen_ = screenSize;
        layout();
    } else if (laidOutFrame_ != world_.time().frameCount) {
        layout();
    }
    textures_.use(renderer);
    // Text laid out after an atlas reset in the same pass would use glyphs that moved: once
    // more, with the atlas settled.
    const std::uint64_t epoch = text_.atlas().epoch();
    buildDrawList();
    if (text_.atlas().epoch() != epoch)
        buildDrawList();
    // Fetched after the last build, because building the list is what can change the atlas.
    const TextureHandle atlas = textures_.atlas(text_.atlas());
    for (const UiDrawBatch& batch : list_.batches()) {
        // An alpha batch without a texture of its own draws from the glyph atlas; the others keep
        // the texture they name.
        const TextureHandle texture =
            batch.kind == QuadTexture::alpha && !batch.texture ? atlas : batch.texture;
        renderer.drawQuads2D(batch.quads, batch.kind, texture, batch.clip ? &*batch.clip : nullptr);
    }
    textures_.collect();
}

}  // namespace tl
