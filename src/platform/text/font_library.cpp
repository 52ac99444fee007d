/*
 * Registers fonts by name, opens them on first request and picks a face that can draw a given
 * character. Lookups resolve a name to an Entry with find and pass it to load, which opens the
 * file at most once per registration. faceFor walks the per-script name chains through the same
 * two steps, so a fallback font is opened when a search reaches it. Replaced faces move to
 * retired_, which keeps pointers handed out earlier valid for the life of the library.
 */
#include "platform/text/font_library.h"

#include "platform/base/log.h"

namespace tl {
namespace {

// Boldness filter for the fallback search: match the requested weight, or take any.
constexpr int kAnyWeight = -1;

struct StandardFont {
    const char* name;
    const char* file;
    const char* family;  // for faces inside a collection
};

// The CJK collections are listed once per family, so several names share one file and the family
// picks the face.
constexpr StandardFont kStandardFonts[] = {
    {"NotoSans-Regular", "NotoSans-Regular.ttf", ""},
    {"NotoSans-Bold", "NotoSans-Bold.ttf", ""},
    {"NotoSansArabic-Regular", "NotoSansArabic-Regular.ttf", ""},
    {"NotoSansArabic-Bold", "NotoSansArabic-Bold.ttf", ""},
    {"NotoNaskhArabic-Regular", "NotoNaskhArabic-Regular.ttf", ""},
    {"NotoNaskhArabic-Bold", "NotoNaskhArabic-Bold.ttf", ""},
    {"NotoKufiArabic-Regular", "NotoKufiArabic-Regular.ttf", ""},
    {"NotoKufiArabic-Bold", "NotoKufiArabic-Bold.ttf", ""},
    {"NotoSansCJKjp-Regular", "NotoSansCJK-Regular.ttc", "Noto Sans CJK JP"},
    {"NotoSansCJKkr-Regular", "NotoSansCJK-Regular.ttc", "Noto Sans CJK KR"},
    {"NotoSansCJKsc-Regular", "NotoSansCJK-Regular.ttc", "Noto Sans CJK SC"},
    {"NotoSansCJKtc-Regular", "NotoSansCJK-Regular.ttc", "Noto Sans CJK TC"},
    {"NotoSansCJKjp-Bold", "NotoSansCJK-Bold.ttc", "Noto Sans CJK JP"},
    {"NotoSansCJKkr-Bold", "NotoSansCJK-Bold.ttc", "Noto Sans CJK KR"},
    {"NotoSansCJKsc-Bold", "NotoSansCJK-Bold.ttc", "Noto Sans CJK SC"},
    {"NotoSansCJKtc-Bold", "NotoSansCJK-Bold.ttc", "Noto Sans CJK TC"},
};

// Returns the first candidate that exists. The error_code overload makes a failed check count as
// absent instead of throwing. With no match the first path is returned, and load reports it if the
// font is ever requested.
std::filesystem::path locate(const std::filesystem::path& root, const char* file) {
    const std::filesystem::path candidates[] = {root / "truetype" / "noto" / file,
                                                root / "opentype" / "noto" / file, root / file};
    for (const auto& candidate : candidates) {
        std::error_code ignored;
        if (std::filesystem::exists(candidate, ignored))
            return candidate;
    }
    return candidates[0];
}

bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

ScriptGroup scriptGroupOf(char32_t c) {
    switch (hb_unicode_script(hb_unicode_funcs_get_default(), c)) {
        case HB_SCRIPT_ARABIC:
            return ScriptGroup::arabic;
        case HB_SCRIPT_HAN:
        case HB_SCRIPT_HIRAGANA:
        case HB_SCRIPT_KATAKANA:
        case HB_SCRIPT_BOPOMOFO:
            return ScriptGroup::cjk;
        case HB_SCRIPT_HANGUL:
            return ScriptGroup::hangul;
        default:
            break;
    }
    // Ideographic punctuation and full-width forms are common-script but drawn by CJK faces.
    if ((c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF))
        return ScriptGroup::cjk;
    // Other scripts and most common characters land here, such as Cyrillic, digits and spaces, so
    // the latin chain doubles as the default.
    return ScriptGroup::latin;
}

}  // namespace

FontLibrary::FontLibrary() {
    FT_Library raw = nullptr;
    if (FT_Init_FreeType(&raw) != 0) {
        Log::error("Text: FreeType could not be initialised; no text will be drawn");
    }
    // A null library_ makes load return without opening anything. The member is declared ahead of
    // the faces and so destroyed after them, because FT_Done_Face needs a live library.
    library_.reset(raw);
}

// Registering a name again clears tried, so the next load opens the new source under a new id.
void FontLibrary::registerFont(const std::string& name, FontSource source) {
    Entry& entry = entries_[name];
    entry.name = name;
    entry.source = std::move(source);
    entry.tried = false;
    if (entry.face)
        retired_.push_back(std::move(entry.face));
}

void FontLibrary::registerStandardFonts(const std::filesystem::path& fontRoot) {
    for (const StandardFont& font : kStandardFonts) {
        registerFont(font.name, {locate(fontRoot, font.file).string(), font.family});
    }
    // Regular precedes bold within each family because the any-weight search takes the first match
    // in list order.
    setFallbacks(ScriptGroup::latin, {"NotoSans-Regular", "NotoSans-Bold"});
    setFallbacks(ScriptGroup::arabic, {"NotoSansArabic-Regular", "NotoSansArabic-Bold",
                                       "NotoNaskhArabic-Regular", "NotoNaskhArabic-Bold"});
    setFallbacks(ScriptGroup::cjk, {"NotoSansCJKjp-Regular", "NotoSansCJKjp-Bold",
                                    "NotoSansCJKsc-Regular", "NotoSansCJKsc-Bold"});
    setFallbacks(ScriptGroup::hangul, {"NotoSansCJKkr-Regular", "NotoSansCJKkr-Bold"});
}

void FontLibrary::setFallbacks(ScriptGroup group, std::vector<std::string> names) {
    fallbacks_[static_cast<std::size_t>(group)] = std::move(names);
}

FontLibrary::Entry* FontLibrary::find(std::string_view name) {
    if (const auto it = entries_.find(name); it != entries_.end())
        return &it->second;
    // "NotoSans" misses above and is retried as "NotoSans-Regular".
    if (const auto it = entries_.find(std::string(name) + "-Regular"); it != entries_.end()) {
        return &it->second;
    }
    return nullptr;
}

FontFace* FontLibrary::load(Entry& entry) {
    if (entry.tried || !library_)
        return entry.face.get();
    // Set before opening, so a file that fails is tried and logged once, not at every lookup.
    entry.tried = true;
    std::string error;
    auto opened =
        FontFace::open(library_.get(), entry.source.path, entry.source.family, nextFaceId_, error);
    if (!opened) {
        Log::warning("Text: font '" + entry.name + "' could not be opened from '" +
                     entry.source.path + "' (" + error + "); using the fallback fonts");
        return entry.face.get();
    }
    entry.face = std::move(opened);
    // Advances on success only, so the ids of opened faces run 0, 1, 2 without gaps.
    ++nextFaceId_;
    return entry.face.get();
}

FontFace* FontLibrary::face(std::string_view name) {
    Entry* entry = find(name);
    if (!entry) {
        if (reportedUnknown_.insert(std::string(name)).second) {
            Log::warning("Text: font '" + std::string(name) +
                         "' is not registered; using the fallback fonts");
        }
        return nullptr;
    }
    return load(*entry);
}

FontFace* FontLibrary::boldFace(std::string_view name) {
    if (endsWith(name, "-Bold"))
        return face(name);
    // "-Regular" is 8 characters: "NotoSans-Regular" has 16, which leaves "NotoSans" and leads to
    // "NotoSans-Bold".
    const std::string_view stem =
        endsWith(name, "-Regular") ? name.substr(0, name.size() - 8) : name;
    const std::string bold = std::string(stem) + "-Bold";
    // Calling find instead of face means that a family without a bold sibling logs no warning.
    if (Entry* entry = find(bold)) {
        if (FontFace* opened = load(*entry))
            return opened;
    }
    return face(name);
}

// boldness is 1 for bold, 0 for not bold, or kAnyWeight. A c of 0 skips the coverage test. Names
// that are unregistered or fail to open are passed over.
FontFace* FontLibrary::firstInChain(ScriptGroup group, char32_t c, int boldness) {
    for (const std::string& name : fallbacks_[static_cast<std::size_t>(group)]) {
        Entry* entry = find(name);
        FontFace* candidate = entry ? load(*entry) : nullptr;
        if (candidate && (boldness == kAnyWeight || candidate->isBold() == (boldness == 1)) &&
            (c == 0 || candidate->hasGlyph(c))) {
            return candidate;
        }
    }
    return nullptr;
}

FontFace* FontLibrary::faceFor(char32_t c, FontFace* requested) {
    if (requested && requested->hasGlyph(c))
        return requested;
    const ScriptGroup own = scriptGroupOf(c);
    // Without a requested face the regular weight is preferred. For a bold request and U+4E2D, the
    // first pass skips regular cjk faces; the second accepts them if no bold one has the
    // character.
    const int boldness = requested ? (requested->isBold() ? 1 : 0) : 0;
    if (FontFace* found = firstInChain(own, c, boldness))
        return found;
    if (FontFace* found = firstInChain(own, c, kAnyWeight))
        return found;
    for (std::size_t g = 0; g < kScriptGroupCount; ++g) {
        if (FontFace* found = firstInChain(static_cast<ScriptGroup>(g), c, kAnyWeight)) {
            return found;
        }
    }
    if (requested)
        return requested;
    // No face has c and none was requested, so coverage is dropped and the first face that opens
    // is taken.
    if (FontFace* any = firstInChain(ScriptGroup::latin, 0, kAnyWeight))
        return any;
    for (std::size_t g = 0; g < kScriptGroupCount; ++g) {
        if (FontFace* any = firstInChain(static_cast<ScriptGroup>(g), 0, kAnyWeight))
            return any;
    }
    return nullptr;
}

}  // namespace tl
