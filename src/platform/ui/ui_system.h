#pragma once
// The UI of a world: every active Canvas tree is laid out once per frame (after the late
// updates, from the screen size), touched through the input system (it is the input router:
// it says which presses belong to the UI and where a scripted click on a path lands), and drawn
// over the 3D picture as a render overlay, canvases by ascending sort order, toasts on top.
//
// Touches: a press goes to the topmost control under it (or is swallowed by a touch-blocking
// image or text); that control then gets the drags and the release, and a click when the
// release is over it too. A drag that starts on a control inside a scroll list passes to the
// list once it has moved. A tap on a text field gives it the keyboard until Enter or a press
// elsewhere.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/input/input_system.h"
#include "platform/render/render_overlay.h"
#include "platform/scene/handle.h"
#include "platform/scene/world.h"
#include "platform/text/text_engine.h"
#include "platform/ui/affine2d.h"
#include "platform/ui/sprite_library.h"
#include "platform/ui/toasts.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_layout_group.h"
#include "platform/ui/ui_physics_2d.h"
#include "platform/ui/ui_textures.h"

namespace tl {

class Canvas;
class UiRect;
class UiControl;
class UiDrawable;
class UiGraphic;
class UiGroup;
class Dropdown;

class UiSystem : public WorldSystem, public InputRouter, public RenderOverlay {
  public:
    // Becomes the router of the world's input system when it has one (add input first).
    explicit UiSystem(World& world);
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // ---- screen and layout ----------------------------------------------------------------
    // Screen pixels; the input system's screen size is used when there is one.
    void setScreenSize(Vec2 pixels) { screen_ = pixels; }
    Vec2 screenSize() const { return screen_; }
    // Lays out every canvas now (the frame does it by itself).
    void layout();
    // Lays out and makes what the next drawing shows, without drawing it: texts hold the layout
    // they are drawn with (checks of the screens read it).
    void prepareDrawing();

    // A canvas came into the scene or was shown again (the canvas tells it).
    void canvasShown(Canvas& canvas);

    // ---- input router ---------------------------------------------------------------------
    bool claimsPointer(Vec2 screenPosition) override;
    bool claimsKeyboard() const override;
    std::optional<Vec2> locate(std::string_view path) override;

    // ---- drawing --------------------------------------------------------------------------
    void drawOverlay(Renderer& renderer, Vec2 screenSize) override;
    int overlayOrder() const override { return 100; }

    // ---- parts ----------------------------------------------------------------------------
    TextEngine& textEngine() { return text_; }
    SpriteLibrary& sprites() { return sprites_; }
    Toasts& toasts() { return toasts_; }
    UiBodies& bodies() { return bodies_; }

    // ---- frame hooks ----------------------------------------------------------------------
    void beginFrame(World& world) override;
    void physicsStep(World& world) override;
    void render(World& world) override;

  private:
    // Where a UI object sits while its tree is laid out.
    struct Frame {
        Affine2D toScreen;
        Vec2 min, size;
        float alpha = 1;
        bool interactable = true;
        bool blocksTouches = true;
        std::optional<Rect> clip;
    };
    // Kept into the next frame's touches, when what it names may be gone: handles.
    struct Hit {
        Handle<UiRect> rect;
        Handle<UiControl> control;  // empty: a graphic that only blocks
        bool usable = false;
        std::optional<Rect> clip;
    };
    // Drawn in the frame it was laid out in, before the world frees what was destroyed since:
    // plain pointers, passed over when destroyed.
    struct DrawItem {
        Component* component = nullptr;
        UiDrawable* drawable = nullptr;
        UiRect* rect = nullptr;
        float alpha = 1;
        std::optional<Rect> clip;
        bool popup = false;  // an open dropdown's list
    };
    // What the layout reads of one object: the first of each kind that is not destroyed, as
    // getComponent finds it.
    struct Parts {
        UiRect* rect = nullptr;
        const UiLayoutGroup* layoutGroup = nullptr;
        const UiGroup* group = nullptr;
        bool clips = false;  // a scroll list or a mask clips the children
    };
    // A component that draws, takes touches or has a look to refresh, as each of those.
    struct Acting {
        Component* component;
        UiControl* control;
        UiDrawable* drawable;
        const Dropdown* dropdown;
        const UiGraphic* graphic;
    };
    // What the layout keeps of an object between frames, so that it need not search the
    // object's components each frame: its parts, found in the object's component list and
    // trusted while the list's stamp is the same, and the same for its children by their index.
    struct Node {
        const GameObject* object = nullptr;
        std::uint64_t componentsStamp = 0;
        Parts parts;
        // The components that draw, take touches or have a look to refresh, in list order.
        std::vector<Acting> acting;
        std::vector<Node> children;
    };
    // A canvas shown since the first layout, its place in the scene when last laid out, and
    // what the layout keeps of its tree.
    struct KnownCanvas {
        explicit KnownCanvas(Handle<Canvas> shown) : canvas(std::move(shown)) {}
        Handle<Canvas> canvas;
        std::vector<size_t> position;
        std::unique_ptr<Node> tree = std::make_unique<Node>();
    };
    struct ShownCanvas {
        GameObject* object;
        const Canvas* canvas;  // the object's first, which sets the scale and the order
        Node* tree;
    };

    // Makes `node` the object's, finding its parts again when its component list changed.
    void refresh(Node& node, const GameObject& object) {
        if (node.object != &object || node.componentsStamp != object.componentsStamp())
            findParts(node, object);
    }
    void findParts(Node& node, const GameObject& object);
    // `slot`: the place a layout group above gave the object, in place of its anchors.
    void layoutObject(GameObject& object, Node& node, const Frame& parent,
                      const LayoutGroupArithmetic::Slot* slot = nullptr);
    // Inlined: called once per object laid out, and the call cost as much as the work.
    [[gnu::always_inline]] inline void layoutChildren(GameObject& object, Node& node,
                                                      const Frame& frame);
    // Layout groups measure texts at the pixel size they are drawn at.
    LayoutGroupArithmetic& groupArithmetic(float unitLength);
    static void applyGroup(const Parts& parts, Frame& frame);
    // Adds what the object's components draw and where they take touches.
    [[gnu::always_inline]] inline void addComponents(const Node& node, const Frame& frame);
    // The shown canvases not inside another, in scene order, into shownCanvases_.
    void collectCanvases();
    void buildDrawList();
    const Hit* topHit(Vec2 screen) const;

    void press(Vec2 screen);
    void drag(Vec2 screen);
    void release(Vec2 screen);
    void dropFocus();

    World& world_;
    TextEngine text_;
    SpriteLibrary sprites_;
    UiTextures textures_;
    Toasts toasts_;
    UiDrawList list_;
    UiBodies bodies_;

    Vec2 screen_{480, 800};
    std::uint64_t pass_ = 0;
    std::uint64_t laidOutFrame_ = ~std::uint64_t{0};
    float measureUnit_ = 1;
    LayoutGroupArithmetic arithmetic_;
    std::vector<Hit> hits_;
    std::vector<DrawItem> drawItems_;
    size_t popups_ = 0;  // open lists among the draw items of the canvas being laid out
    struct CanvasEntry {
        size_t firstItem, endItem;
        Vec2 size;
        float factor;
    };
    std::vector<CanvasEntry> canvases_;
    std::vector<Handle<GameObject>> canvasRoots_;
    // Every canvas shown since the first layout, which found those shown before; hidden and
    // destroyed ones are passed over (and the destroyed dropped) when the layout collects.
    std::vector<KnownCanvas> knownCanvases_;
    bool canvasesFound_ = false;
    std::vector<KnownCanvas*> placedCanvases_;
    std::vector<ShownCanvas> shownCanvases_;

    Handle<UiControl> pressed_;
    Handle<UiRect> pressedRect_;
    Vec2 pressedAt_;
    Handle<UiControl> focused_;
};

}  // namespace tl
