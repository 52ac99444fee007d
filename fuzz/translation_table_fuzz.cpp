// The translation table reader on any bytes: the tables, or a content error naming the file.
// Any other failure (another exception, a crash, a hang) is a finding.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "localization/AllLanguagesReader.h"
#include "platform/content/content_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tl::fuzz::require;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        const AllLanguages tables =
            readAllLanguages(tl::parseContent("texts/AllLanguages.json", bytes), 300);
        require(tables.listLangShort.size() == AllLanguages::kLanguageCount,
                "a table read has every language");
    } catch (const tl::ContentError& error) {
        require(error.file() == "texts/AllLanguages.json", "an error names the file");
    }
    return 0;
}
