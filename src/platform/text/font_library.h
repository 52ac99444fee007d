#pragma once
// The font registry: faces by the names content uses ("NotoSans-Bold", "NotoSansCJKjp-Regular"),
// opened on first use, and the per-script fallback chains that cover characters a requested
// face lacks. A font that is missing on disk is logged once and the fallbacks take over.

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/font_face.h"
#include "platform/text/font_source.h"

namespace tl {

class FontLibrary {
  public:
    FontLibrary();

    // Registry
    void registerFont(const std::string& name, FontSource source);
    // Registers the Noto faces of the Debian font packages under `fontRoot` and sets the
    // fallback chains to them.
    void registerStandardFonts(const std::filesystem::path& fontRoot = "/usr/share/fonts");
    void setFallbacks(ScriptGroup group, std::vector<std::string> names);

    // Lookup
    // The face of that name (also "X" for "X-Regular"); nullptr when unknown or unreadable.
    FontFace* face(std::string_view name);
    // The bold sibling ("X-Bold" for "X-Regular" or "X"), or the face itself when there is none.
    FontFace* boldFace(std::string_view name);
    // The face to draw `c` with when `requested` lacks it: the first face of c's fallback chain
    // that has it (the requested weight first), then any fallback face that has it, else
    // `requested`, else the first fallback that opens (which will draw the missing glyph).
    FontFace* faceFor(char32_t c, FontFace* requested);

  private:
    struct Entry {
        std::string name;
        FontSource source;
        std::unique_ptr<FontFace> face;
        bool tried = false;
    };

    Entry* find(std::string_view name);
    FontFace* load(Entry& entry);
    FontFace* firstInChain(ScriptGroup group, char32_t c, int boldness);

    FreeTypeLibrary library_;
    std::map<std::string, Entry, std::less<>> entries_;
    std::array<std::vector<std::string>, kScriptGroupCount> fallbacks_;
    std::vector<std::unique_ptr<FontFace>> retired_;  // replaced faces, still referenced by ids
    std::uint32_t nextFaceId_ = 0;
    std::set<std::string, std::less<>> reportedUnknown_;
};

}  // namespace tl
