#pragma once
// The GPU copies of what the UI draws with, on one renderer: the glyph atlas (uploaded again
// where it changed) and one texture per sprite picture. Textures are made on first use; the
// texture of a picture nobody holds is freed at the next draw. The renderer may go before this
// object (it frees its textures itself), so nothing here touches it outside a draw.

#include <map>
#include <memory>

#include "platform/render/render_types.h"

namespace tl {

class Renderer;
class GlyphAtlas;

class UiTextures {
  public:
    UiTextures() = default;
    UiTextures(const UiTextures&) = delete;
    UiTextures& operator=(const UiTextures&) = delete;

    // Binds to `renderer` for a draw; the handles of an earlier renderer are forgotten.
    void use(Renderer& renderer);
    // Brings the atlas texture up to date and returns it.
    TextureHandle atlas(GlyphAtlas& atlas);
    TextureHandle picture(const std::shared_ptr<const Image>& picture);
    // Frees the textures of pictures nobody else holds any more.
    void collect();

  private:
    Renderer* renderer_ = nullptr;
    TextureHandle atlas_;
    int atlasWidth_ = 0, atlasHeight_ = 0;
    std::uint64_t atlasRevision_ = 0;
    std::map<const Image*, std::pair<std::weak_ptr<const Image>, TextureHandle>> pictures_;
};

}  // namespace tl
