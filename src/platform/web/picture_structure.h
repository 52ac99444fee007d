#pragma once
// What the packaged picture decoder trusts in its input and must not: checked on the bytes of a
// web picture before they are decoded.

#include <string_view>

namespace tl {

// False for a JPEG with a Huffman table of more than 256 symbols, or a PNG with a chunk longer
// than the bytes that hold it; true for everything else (the decoder refuses what it cannot read).
bool pictureStructureFits(std::string_view bytes);

}  // namespace tl
