// Saved values as a hand-edited or damaged store may hand them back: a device id, a key, its
// value and the value's scrambled twin, separated by zero bytes. A value reads back only beside
// its own twin, and whatever the game saves reads back as saved.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/SaveLoadData.h"
#include "fuzz_check.h"
#include "platform/base/log.h"
#include "platform/storage/settings_store.h"

namespace {

std::vector<std::string> fieldsOf(std::string_view bytes, std::size_t count) {
    std::vector<std::string> fields;
    while (fields.size() + 1 < count) {
        const std::size_t end = bytes.find('\0');
        if (end == std::string_view::npos)
            break;
        fields.emplace_back(bytes.substr(0, end));
        bytes.remove_prefix(end + 1);
    }
    fields.emplace_back(bytes);
    fields.resize(count);
    return fields;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tl::fuzz::require;
    static const bool ready = [] {
        tl::Log::setSink([](tl::LogLevel, std::string_view) {});
        tl::SettingsStore::setCurrent(tl::SettingsStore::openInMemory());
        return true;
    }();
    (void)ready;
    const std::vector<std::string> fields =
        fieldsOf(std::string_view(reinterpret_cast<const char*>(data), size), 4);
    const std::string& deviceId = fields[0];
    const std::string& key = fields[1];
    const std::string& value = fields[2];
    const std::string& twin = fields[3];

    SaveLoadData::khoaBiMat = std::string(SaveLoadData::kBuiltInKey);
    SaveLoadData::SetDeviceKey(deviceId);
    const std::string& secret = SaveLoadData::khoaBiMat;
    tl::SettingsStore& store = tl::SettingsStore::current();
    store.deleteAll();
    store.setString(key, value);
    store.setString(key + SaveLoadData::kTwinSuffix, twin);

    const std::string loaded = SaveLoadData::LoadData(key, true);
    require(loaded.empty() ||
                (loaded == value && SaveLoadData::GiaiMaVigenere(twin, secret) == value),
            "a value reads back only beside its own twin");
    require(SaveLoadData::GiaiMaVigenere(SaveLoadData::MaHoaVigenere(twin, secret), secret) == twin,
            "unscrambling undoes scrambling");
    SaveLoadData::SaveData(key, value, true);
    require(value.empty() || SaveLoadData::LoadData(key, true) == value,
            "a saved value reads back as saved");
    return 0;
}
