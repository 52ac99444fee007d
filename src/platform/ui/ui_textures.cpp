/*
 * Keeps GPU textures in step with pixels held in memory: one for the glyph atlas and one per
 * image. use has to come first, since atlas and picture return an empty handle while no renderer
 * is bound. Picture entries hold weak references, so the map keeps no image alive, and collect
 * removes the entries whose image has expired.
 */
#include "platform/ui/ui_textures.h"

#include "platform/render/renderer.h"
#include "platform/text/glyph_atlas.h"

namespace tl {

void UiTextures::use(Renderer& renderer) {
    if (renderer_ == &renderer)
        return;
    // The old handles are dropped without a destroy call, because their renderer may already be
    // gone.
    renderer_ = &renderer;
    atlas_ = {};
    atlasWidth_ = atlasHeight_ = 0;
    atlasRevision_ = 0;
    pictures_.clear();
}

TextureHandle UiTextures::atlas(GlyphAtlas& glyphs) {
    if (renderer_ == nullptr)
        return {};
    const bool resized = glyphs.width() != atlasWidth_ || glyphs.height() != atlasHeight_;
    // A new size needs a new texture, which is filled with all the pixels, so the dirty region
    // does not matter here.
    if (!atlas_ || resized) {
        if (atlas_)
            renderer_->destroyTexture(atlas_);
        atlas_ = renderer_->createAlphaTexture(glyphs.width(), glyphs.height(), glyphs.pixels());
        atlasWidth_ = glyphs.width();
        atlasHeight_ = glyphs.height();
    } else if (glyphs.revision() != atlasRevision_) {
        const AtlasRegion dirty = glyphs.dirtyRegion();
        if (!dirty.empty()) {
            // Whole rows of the region, so the upload is one contiguous span.
            const auto rowBytes = static_cast<std::size_t>(glyphs.width());
            // One byte per pixel: at width 512, dirty rows 10 up to 14 start at byte 5120 and take
            // 2048 bytes.
            const std::span<const std::uint8_t> rows(
                glyphs.pixels().data() + static_cast<std::size_t>(dirty.y0) * rowBytes,
                static_cast<std::size_t>(dirty.y1 - dirty.y0) * rowBytes);
            renderer_->updateTexture(atlas_, 0, dirty.y0, glyphs.width(), dirty.y1 - dirty.y0,
                                     rows);
        }
    }
    // Recorded and cleared after either kind of upload, so the next call sends only later changes.
    atlasRevision_ = glyphs.revision();
    glyphs.clearDirty();
    return atlas_;
}

TextureHandle UiTextures::picture(const std::shared_ptr<const Image>& image) {
    if (renderer_ == nullptr || !image || image->width <= 0 || image->height <= 0)
        return {};
    auto& entry = pictures_[image.get()];
    // A fresh entry locks to null, which cannot equal the image checked above, so it takes this
    // branch too.
    if (entry.first.lock() != image) {
        // A new picture, or a new one at the address of a freed one.
        if (entry.second)
            renderer_->destroyTexture(entry.second);
        entry = {image, renderer_->createTexture(image->width, image->height, image->rgba)};
    }
    return entry.second;
}

void UiTextures::collect() {
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (it->second.first.expired()) {
            if (renderer_ != nullptr)
                renderer_->destroyTexture(it->second.second);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace tl
