#pragma once
// The quads one UI pass draws, grouped into batches that share a texture and a clip rectangle,
// so a page costs few draw calls. Quads join the last batch of their look that nothing drawn
// after it overlaps, which leaves every pixel as drawing them in order would. Quads
// transparent at every corner are left out: they would change no pixel.

#include <optional>
#include <span>
#include <vector>

#include "platform/render/render_types.h"

namespace tl {

struct UiDrawBatch {
    QuadTexture kind = QuadTexture::none;
    TextureHandle texture;
    std::optional<Rect> clip;  // screen pixels
    Rect bounds;               // screen pixels its quads cover, before the clip
    std::vector<Quad2D> quads;
};

class UiDrawList {
  public:
    void add(QuadTexture kind, TextureHandle texture, const Quad2D& quad);
    void add(QuadTexture kind, TextureHandle texture, std::span<const Quad2D> quads);

    // Clips nest: a new clip is intersected with the one around it.
    void pushClip(const Rect& screenRect);
    void popClip();

    const std::vector<UiDrawBatch>& batches() const { return batches_; }
    void clear();

  private:
    // How far back a quad may look for a batch to join: bounded work per quad.
    static constexpr int kLookBack = 64;
    UiDrawBatch& batchFor(QuadTexture kind, TextureHandle texture, const std::optional<Rect>& clip,
                          const Rect& covered);

    std::vector<UiDrawBatch> batches_;
    std::vector<Rect> clips_;
};

}  // namespace tl
