#pragma once
// How content names fonts to the text engine: where a face lives, and the writing systems that
// have a fallback chain of their own.

#include <cstddef>
#include <string>

namespace tl {

// A file and, in a collection (.ttc), the family name of the face ("Noto Sans CJK KR").
struct FontSource {
    std::string path;
    std::string family;
};

enum class ScriptGroup { latin, arabic, cjk, hangul };
constexpr std::size_t kScriptGroupCount = 4;

}  // namespace tl
