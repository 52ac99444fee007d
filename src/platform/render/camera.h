#pragma once
// A camera looking along its object's forward (+z) axis. The main camera is the active one with
// the highest depth; it gives the frame its view, perspective, clear colour and linear fog
// (the height-fog effect moves the fog distances each step).

#include <string_view>

#include "platform/render/render_member.h"
#include "platform/render/render_types.h"

namespace tl {

class Camera : public RenderMember<Camera> {
  public:
    static constexpr std::string_view kTypeName = "Camera";
    static void describe(TypeBuilder<Camera>& type);

    // ---- content fields -------------------------------------------------------------------
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    Color clearColor{0.95f, 0.8f, 0.6f, 1};
    float depth = 0;  // the highest active one is the main camera
    bool fogEnabled = false;
    Color fogColor{0.85f, 0.78f, 0.7f, 1};
    float fogStart = 70;
    float fogEnd = 130;

    // ---- what the frame uses --------------------------------------------------------------
    Mat4 viewMatrix() const;
    // Falls back to a square picture for a degenerate aspect (a minimised window).
    Mat4 projection(float aspect) const;
    Fog fog() const { return {fogEnabled, fogColor, fogStart, fogEnd}; }
    // The point `distance` ahead of the camera that shows at `pixel` (screen pixels, origin at
    // the bottom-left) of a picture of `screenSize`.
    Vec3 screenToWorld(Vec2 pixel, Vec2 screenSize, float distance) const;
};

}  // namespace tl
