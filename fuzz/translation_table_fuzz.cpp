// The translation table reader on any bytes: the tables, or a content error naming the file.
// Any other failure (another exception, a crash, a hang) is a finding.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_check.h"
#include "localization/AllLanguagesReader.h"
#include "platform/scene/content_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tl::fuzz::require;
    // The reader takes a file: one per fuzzing process, rewritten for every input.
    static const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                              ("tramloop-fuzz-" + std::to_string(::getpid()) +
                                               "-AllLanguages.json");
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    try {
        const AllLanguages tables = readAllLanguages(file, 300);
        require(tables.listLangShort.size() == AllLanguages::kLanguageCount,
                "a table read has every language");
    } catch (const tl::ContentError& error) {
        require(error.file() == file.string(), "an error names the file");
    }
    return 0;
}
