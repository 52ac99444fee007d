#pragma once
// Any bytes read as one content file: `read` gets the checked document, or the reader's
// ContentError is handed back for the target to check. Any other exception, a crash or a hang
// is a finding.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/content/content_document.h"
#include "platform/content/content_error.h"

namespace tl::fuzz {

template <class Read>
std::optional<ContentError> readAsContent(const std::string& file, const std::uint8_t* data,
                                          std::size_t size, Read&& read) {
    try {
        read(parseContent(file, std::string_view(reinterpret_cast<const char*>(data), size)));
    } catch (const ContentError& error) {
        return error;
    }
    return std::nullopt;
}

}  // namespace tl::fuzz
