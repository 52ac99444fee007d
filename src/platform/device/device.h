#pragma once
// Facts about the machine the game runs on: a stable unique id, the system language and the
// local date and time. Each can be fixed for tests, in code or through the environment:
//   TRAMLOOP_DEVICE_ID   the unique id to report
//   TRAMLOOP_LANGUAGE    the system language to report, as an English name ("German")
//   TRAMLOOP_NOW         the local date-time to report, "YYYY-MM-DDTHH:MM:SS" (".mmm" may
//                        follow the seconds)
//   TRAMLOOP_NETWORK     "online" or "offline": whether the internet is reported reachable

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

struct LocalDateTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int millisecond = 0;
    bool operator==(const LocalDateTime&) const = default;
};

// Seconds from `from` to `to` (negative when `to` is earlier), milliseconds included; both are
// read as times of one calendar without daylight-saving jumps.
double secondsBetween(const LocalDateTime& from, const LocalDateTime& to);

class Device {
  public:
    // ---- unique id ------------------------------------------------------------------------
    // 32 lowercase hexadecimal digits, the same on every launch on this machine: a one-way hash
    // of the machine id, or, on a machine without one, a random id kept in the data directory.
    static std::string uniqueId();
    static void overrideUniqueId(std::optional<std::string> id);
    // Where the id comes from (defaults: /etc/machine-id, /var/lib/dbus/machine-id and the
    // settings store's default directory). Changing them computes the id again.
    static void setIdSources(std::vector<std::filesystem::path> machineIdFiles,
                             std::filesystem::path dataDirectory);
    static void setDataDirectory(std::filesystem::path dataDirectory);
    static constexpr const char* kIdFileName = "device-id";

    // ---- system language ------------------------------------------------------------------
    // The English name of the language of LC_ALL, LC_MESSAGES or LANG (the first one set):
    // "English", "German", "ChineseTraditional", ...; "Unknown" when none names a language.
    static std::string systemLanguage();
    static void overrideSystemLanguage(std::optional<std::string> language);
    // "pt_BR.UTF-8" -> "Portuguese"; "C", "POSIX" or "" -> "Unknown".
    static std::string languageOfLocale(std::string_view locale);

    // ---- network reachability -------------------------------------------------------------
    // Whether a network other than the loopback one is up with an address (a carrier or local
    // network): what the game checks before asking for a video.
    static bool internetReachable();
    static void overrideInternetReachable(std::optional<bool> reachable);

    // ---- local date and time --------------------------------------------------------------
    static LocalDateTime now();
    using Clock = std::function<LocalDateTime()>;
    // nullptr goes back to the system clock.
    static void setClock(Clock clock);
    static void setFixedDateTime(LocalDateTime when);
    // "YYYY-MM-DDTHH:MM:SS" (a space may stand for the T), optionally followed by "." and one to
    // three digits of the second; nullopt when malformed.
    static std::optional<LocalDateTime> parseDateTime(std::string_view text);
};

}  // namespace tl
