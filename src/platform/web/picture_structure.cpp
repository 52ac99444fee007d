#include "platform/web/picture_structure.h"

#include <cstddef>
#include <cstdint>

namespace tl {
namespace {

// The packaged decoder trusts the symbol counts of a JPEG Huffman table: more than the 256
// symbols a table can hold overrun its arrays. So the bytes of a JPEG are walked marker by
// marker first, as the decoder reads them (segments by their length, the data of a scan byte
// by byte up to its next marker), and a picture with such a table is refused.
bool huffmanTablesFit(std::string_view bytes) {
    const auto at = [&](size_t i) {
        return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0u;
    };
    // A JPEG starts with its start marker, which the decoder takes after any fill bytes.
    size_t i = 1;
    while (at(0) == 0xFF && at(i) == 0xFF)
        ++i;
    if (at(0) != 0xFF || at(i) != 0xD8)
        return true;
    ++i;
    constexpr size_t kMostSymbols = 256;
    while (i + 1 < bytes.size()) {
        const unsigned marker = at(i + 1);
        if (at(i) != 0xFF || marker == 0xFF) {
            ++i;  // scan data, or a fill byte before a marker
            continue;
        }
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            i += 2;  // a stuffed byte, or a marker without a length
            continue;
        }
        if (marker == 0xD9)
            return true;  // the end of the picture
        const size_t length = at(i + 2) << 8 | at(i + 3);
        if (length < 2)
            return false;
        const size_t end = i + 2 + length;
        if (marker == 0xC4) {
            // Tables one after the other: a class and number byte, 16 counts, the symbols.
            for (size_t table = i + 4; table < end;) {
                size_t symbols = 0;
                for (size_t k = 1; k <= 16; ++k)
                    symbols += at(table + k);
                if (symbols > kMostSymbols)
                    return false;
                table += 17 + symbols;
            }
        }
        i = end;
    }
    return true;
}

// The packaged decoder makes room for a PNG image chunk as long as the chunk claims to be
// before it reads it, so a few hostile bytes could ask for gigabytes. Every chunk up to the end
// chunk must lie within the bytes.
bool pngChunksFit(std::string_view bytes) {
    constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    if (!bytes.starts_with(kSignature))
        return true;
    const auto word = [&](size_t i) {
        std::uint32_t value = 0;
        for (size_t k = 0; k < 4; ++k)
            value = value << 8 | static_cast<unsigned char>(bytes[i + k]);
        return value;
    };
    constexpr size_t kHeader = 8, kFrame = 12;  // length and type; and the checksum after
    for (size_t i = kSignature.size(); bytes.size() - i >= kHeader;) {
        if (bytes.substr(i + 4, 4) == "IEND")
            return true;
        const std::uint32_t length = word(i);
        if (bytes.size() - i < kFrame || length > bytes.size() - i - kFrame)
            return false;
        i += kFrame + length;
    }
    return true;
}

}  // namespace

bool pictureStructureFits(std::string_view bytes) {
    return huffmanTablesFit(bytes) && pngChunksFit(bytes);
}

}  // namespace tl
