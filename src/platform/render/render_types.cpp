/*
 * Builds the corners of an axis-aligned quad, giving its bottom edge the larger v, since screen y
 * runs up while picture rows run down from the top.
 */
#include "platform/render/render_types.h"

namespace tl {

Quad2D Quad2D::rectangle(const Rect& area, const Rect& uv, Color color) {
    const float left = area.x, right = area.x + area.width;
    const float bottom = area.y, top = area.y + area.height;
    const float u0 = uv.x, u1 = uv.x + uv.width;
    const float vTop = uv.y, vBottom = uv.y + uv.height;
    return {{{{left, bottom}, {u0, vBottom}, color},
             {{right, bottom}, {u1, vBottom}, color},
             {{right, top}, {u1, vTop}, color},
             {{left, top}, {u0, vTop}, color}}};
}

}  // namespace tl
