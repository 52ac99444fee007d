/*
 * Answers questions about the machine (id, language, network, local time), each by trying sources
 * in a fixed order: an override set in code, then an environment variable, then the system itself.
 * The overrides and the computed id live in one state object that the static methods share without
 * locking, so calls from several threads must take turns. The id is kept once computed, until its
 * sources are changed; the other answers are looked up again on each call.
 */
#include "platform/device/device.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <random>
#include <utility>

#include "platform/base/log.h"
#include "platform/device/sha256.h"
#include "platform/storage/settings_store.h"

namespace tl {
namespace {

constexpr size_t kIdLength = 32;

// An empty optional or an empty clock means that nothing is overridden and the next source is
// asked.
struct DeviceState {
    std::vector<std::filesystem::path> machineIdFiles{"/etc/machine-id",
                                                      "/var/lib/dbus/machine-id"};
    std::filesystem::path dataDirectory;  // empty: the settings store's default
    std::optional<std::string> idOverride;
    std::optional<std::string> computedId;
    std::optional<std::string> languageOverride;
    std::optional<bool> reachableOverride;
    Device::Clock clock;
};

// Built on the first call, so it is ready even when another file's static initialiser asks first.
DeviceState& state() {
    static DeviceState s;
    return s;
}

// A variable set to nothing counts as unset. The value is copied because a later change to the
// environment may overwrite what getenv points to.
std::optional<std::string> environment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value)
        return std::nullopt;
    return std::string(value);
}

std::string trimmed(std::string text) {
    // The cast matters: isspace is undefined for negative values, which a plain char above 127 can
    // have. Trimming the end first leaves a blank text empty, so the second loop has nothing to
    // do.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start])))
        ++start;
    return text.substr(start);
}

// Accepts just the form randomId writes. Uppercase digits are refused, so an id file edited that
// way is replaced by a new id.
bool isHexId(const std::string& text) {
    if (text.size() != kIdLength)
        return false;
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c)) ||
            std::isupper(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

// A missing, unreadable or blank file gives an empty string, which callers take as "no id here".
std::string readFirstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    if (in)
        std::getline(in, line);
    return trimmed(line);
}

std::string randomId() {
    std::random_device source;
    std::string id;
    static constexpr char kDigits[] = "0123456789abcdef";
    while (id.size() < kIdLength) {
        // Each draw gives eight digits, four bits apiece, so 32 digits take four draws.
        const unsigned bits = source();
        for (int shift = 0; shift < 32 && id.size() < kIdLength; shift += 4) {
            id.push_back(kDigits[(bits >> shift) & 0xf]);
        }
    }
    return id;
}

// The id kept in the data directory, made (and written atomically) the first time.
std::string storedRandomId(const std::filesystem::path& directory) {
    const auto file = directory / Device::kIdFileName;
    // The check covers a missing file as well as a cut or damaged one; either leads to a new id.
    if (std::string kept = readFirstLine(file); isHexId(kept))
        return kept;

    const std::string id = randomId();
    std::error_code ec;
    // The error is not looked at here: if the directory cannot be made, opening the file below
    // fails and is reported there.
    std::filesystem::create_directories(directory, ec);
    // The new file lies beside the final one, so the rename stays within one file system and
    // readers see the old file or the whole new one.
    const auto temporary = directory / (std::string(Device::kIdFileName) + ".new");
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << id << '\n';
        // Flushing before the test brings out write errors such as a full disk, which could
        // otherwise stay hidden in the buffer.
        out.flush();
        if (!out) {
            Log::warning("device: cannot keep an id in " + directory.string() +
                         "; this launch uses a one-off id");
            return id;
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        Log::warning("device: cannot keep an id in " + directory.string() + " (" + ec.message() +
                     "); this launch uses a one-off id");
    }
    return id;
}

std::string computeId(const DeviceState& s) {
    // The order of the files matters: the first with a non-blank first line decides the id. The
    // label is part of the hash input, so changing it would change the id of every machine that
    // has such a file.
    for (const auto& file : s.machineIdFiles) {
        const std::string machineId = readFirstLine(file);
        // Hashed with our own label so the machine id itself is never shown or sent.
        if (!machineId.empty())
            return sha256Hex("tramloop device id\n" + machineId).substr(0, kIdLength);
    }
    const auto directory =
        s.dataDirectory.empty() ? SettingsStore::defaultDirectory() : s.dataDirectory;
    return storedRandomId(directory);
}

LocalDateTime systemNow() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    // Seconds and milliseconds are split from one clock reading, so they cannot straddle a second
    // boundary.
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
    const std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    return {parts.tm_year + 1900,
            parts.tm_mon + 1,
            parts.tm_mday,
            parts.tm_hour,
            parts.tm_min,
            parts.tm_sec,
            static_cast<int>(milliseconds % 1000)};
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
long long daysFromCivil(long long year, long long month, long long day) {
    // Years are counted from March, which puts the leap day last. January and February therefore
    // belong to the year before: 1970-01-01 is worked out in 1969.
    year -= month <= 2 ? 1 : 0;
    // Integer division rounds toward zero, so negative years are shifted first to round down: year
    // -1 gives (-1 - 399) / 400 = -1.
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const long long yearOfEra = year - era * 400;
    // March to July have 153 days in five months, and the formula spreads them in whole days: 1
    // April gives (153 * 1 + 2) / 5 = 31, the length of March.
    const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 400 years have 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01. For
    // 2000-03-01 this is 5 * 146097 + 0 - 719468 = 11017.
    return era * 146097 + dayOfEra - 719468;
}

// No time zone is applied, so the result is of use just for differences between two local times.
double secondsOf(const LocalDateTime& when) {
    const long long days = daysFromCivil(when.year, when.month, when.day);
    const long long seconds = days * 86400 + when.hour * 3600LL + when.minute * 60LL + when.second;
    return static_cast<double>(seconds) + when.millisecond / 1000.0;
}

struct LanguageName {
    const char* code;
    const char* name;
};

// ISO 639-1 (and a few older) codes to the English names the game's tables use.
constexpr LanguageName kLanguages[] = {
    {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},
    {"be", "Belarusian"},    {"bg", "Bulgarian"},     {"ca", "Catalan"},
    {"zh", "Chinese"},       {"cs", "Czech"},         {"da", "Danish"},
    {"nl", "Dutch"},         {"en", "English"},       {"et", "Estonian"},
    {"fo", "Faroese"},       {"fi", "Finnish"},       {"fr", "French"},
    {"de", "German"},        {"el", "Greek"},         {"he", "Hebrew"},
    {"iw", "Hebrew"},        {"hu", "Hungarian"},     {"is", "Icelandic"},
    {"id", "Indonesian"},    {"in", "Indonesian"},    {"it", "Italian"},
    {"ja", "Japanese"},      {"ko", "Korean"},        {"lv", "Latvian"},
    {"lt", "Lithuanian"},    {"nb", "Norwegian"},     {"nn", "Norwegian"},
    {"no", "Norwegian"},     {"pl", "Polish"},        {"pt", "Portuguese"},
    {"ro", "Romanian"},      {"ru", "Russian"},       {"sr", "SerboCroatian"},
    {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sh", "SerboCroatian"},
    {"sk", "Slovak"},        {"sl", "Slovenian"},     {"es", "Spanish"},
    {"sv", "Swedish"},       {"th", "Thai"},          {"tr", "Turkish"},
    {"uk", "Ukrainian"},     {"vi", "Vietnamese"},
};

}  // namespace

// ---- unique id -------------------------------------------------------------------------------

std::string Device::uniqueId() {
    DeviceState& s = state();
    // An id from an override or the environment is returned as given, without a check of its
    // length or digits.
    if (s.idOverride)
        return *s.idOverride;
    if (auto fromEnvironment = environment("TRAMLOOP_DEVICE_ID"))
        return *fromEnvironment;
    if (!s.computedId)
        s.computedId = computeId(s);
    return *s.computedId;
}

void Device::overrideUniqueId(std::optional<std::string> id) {
    state().idOverride = std::move(id);
}

void Device::setIdSources(std::vector<std::filesystem::path> machineIdFiles,
                          std::filesystem::path dataDirectory) {
    DeviceState& s = state();
    s.machineIdFiles = std::move(machineIdFiles);
    s.dataDirectory = std::move(dataDirectory);
    // Without this, uniqueId would go on returning the id of the former sources.
    s.computedId.reset();
}

void Device::setDataDirectory(std::filesystem::path dataDirectory) {
    state().dataDirectory = std::move(dataDirectory);
    state().computedId.reset();
}

// ---- system language -------------------------------------------------------------------------

std::string Device::languageOfLocale(std::string_view locale) {
    // The code ends at the first character that is not a letter: "pt_BR.UTF-8" gives "pt", while
    // "C" gives "c", which no table entry matches.
    std::string code;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c)))
            break;
        code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    if (code == "zh") {
        // The region (or script) tells the two written forms apart.
        const bool traditional = locale.find("TW") != std::string_view::npos ||
                                 locale.find("HK") != std::string_view::npos ||
                                 locale.find("MO") != std::string_view::npos ||
                                 locale.find("Hant") != std::string_view::npos;
        const bool simplified = locale.find("CN") != std::string_view::npos ||
                                locale.find("SG") != std::string_view::npos ||
                                locale.find("Hans") != std::string_view::npos;
        // Traditional is tested first, so a locale naming both, such as "zh_Hant_CN", counts as
        // traditional.
        if (traditional)
            return "ChineseTraditional";
        if (simplified)
            return "ChineseSimplified";
        return "Chinese";
    }
    for (const auto& language : kLanguages) {
        if (code == language.code)
            return language.name;
    }
    return "Unknown";
}

std::string Device::systemLanguage() {
    DeviceState& s = state();
    if (s.languageOverride)
        return *s.languageOverride;
    // Returned without a table lookup, so it must already be a name such as "German", not a code
    // such as "de".
    if (auto fromEnvironment = environment("TRAMLOOP_LANGUAGE"))
        return *fromEnvironment;
    // The first non-empty variable settles the answer even if it names no language: with LC_ALL=C
    // the result is "Unknown" whatever LANG says.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (auto locale = environment(variable))
            return languageOfLocale(*locale);
    }
    return "Unknown";
}

void Device::overrideSystemLanguage(std::optional<std::string> language) {
    state().languageOverride = std::move(language);
}

// ---- network reachability ------------------------------------------------------------------

bool Device::internetReachable() {
    // The condition asks whether an override exists, not what it says, so a fixed false is
    // returned too.
    if (const auto& fixed = state().reachableOverride)
        return *fixed;
    if (auto fromEnvironment = environment("TRAMLOOP_NETWORK")) {
        if (*fromEnvironment == "online" || *fromEnvironment == "offline")
            return *fromEnvironment == "online";
        Log::warning("TRAMLOOP_NETWORK " + Log::quote(*fromEnvironment) +
                     " is neither \"online\" nor \"offline\"; the network is looked at");
    }
    ifaddrs* interfaces = nullptr;
    // A failed query counts as offline, and there is no list to free in that case.
    if (getifaddrs(&interfaces) != 0)
        return false;
    bool reachable = false;
    // One suitable interface is enough. ifa_addr may be null, and the loopback interface is left
    // out because it is up even without a network. Nothing is sent, so a true result does not
    // prove that a server answers.
    for (const ifaddrs* entry = interfaces; entry && !reachable; entry = entry->ifa_next) {
        const unsigned flags = entry->ifa_flags;
        reachable =
            entry->ifa_addr && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(interfaces);
    return reachable;
}

void Device::overrideInternetReachable(std::optional<bool> reachable) {
    state().reachableOverride = reachable;
}

// ---- local date and time ---------------------------------------------------------------------

std::optional<LocalDateTime> Device::parseDateTime(std::string_view text) {
    LocalDateTime when;
    char separator = 0;
    int consumed = 0;
    const std::string copy(text);
    // %n stores how many characters were read but is not counted in the result, hence seven. It is
    // reached after the seconds have matched, so consumed is valid whenever the test passes.
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%n", &when.year, &when.month, &when.day,
                    &separator, &when.hour, &when.minute, &when.second, &consumed) != 7 ||
        (separator != 'T' && separator != ' ')) {
        return std::nullopt;
    }
    std::string_view fraction = std::string_view(copy).substr(static_cast<size_t>(consumed));
    if (!fraction.empty()) {
        fraction.remove_prefix(1);
        // The character after the seconds must be a dot; anything else there, or more than three
        // digits, makes the whole text malformed.
        const bool digits = copy[static_cast<size_t>(consumed)] == '.' && !fraction.empty() &&
                            fraction.size() <= 3 &&
                            fraction.find_first_not_of("0123456789") == std::string_view::npos;
        if (!digits)
            return std::nullopt;
        // The first digit is worth 100 ms, the next 10, then 1: ".25" gives 200 + 50 = 250, and
        // ".5" gives 500.
        int scale = 100;
        for (const char digit : fraction) {
            when.millisecond += (digit - '0') * scale;
            scale /= 10;
        }
    }
    // Second 60 is let through for leap seconds.
    const bool valid = when.month >= 1 && when.month <= 12 && when.day >= 1 && when.day <= 31 &&
                       when.hour >= 0 && when.hour <= 23 && when.minute >= 0 && when.minute <= 59 &&
                       when.second >= 0 && when.second <= 60;
    if (!valid)
        return std::nullopt;
    return when;
}

double secondsBetween(const LocalDateTime& from, const LocalDateTime& to) {
    return secondsOf(to) - secondsOf(from);
}

LocalDateTime Device::now() {
    DeviceState& s = state();
    // A clock set in code wins over TRAMLOOP_NOW, so the variable is not even read then.
    if (s.clock)
        return s.clock();
    if (auto fromEnvironment = environment("TRAMLOOP_NOW")) {
        if (auto when = parseDateTime(*fromEnvironment))
            return *when;
        // Warns once per run, since each later call would meet the same bad value and repeat the
        // message.
        static bool warned = false;
        if (!warned) {
            Log::warning("device: TRAMLOOP_NOW is not YYYY-MM-DDTHH:MM:SS; using the system clock");
            warned = true;
        }
    }
    return systemNow();
}

void Device::setClock(Clock clock) {
    state().clock = std::move(clock);
}

void Device::setFixedDateTime(LocalDateTime when) {
    // The lambda holds its own copy of the time, so now() gives the same value until the clock is
    // set again.
    state().clock = [when] { return when; };
}

}  // namespace tl
