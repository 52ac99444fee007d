/*
 * Checks the SHA-256 helper and what Device reports about the machine: its id, its language and
 * the local time. Device keeps its sources, overrides and clock as static state, so the tests that
 * change them reset or clear them before they end. Environment variables are changed through a
 * scope object that puts the old values back. In the id and language tests an override set in code
 * wins over the environment.
 */
#include "platform/device/device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "platform/device/sha256.h"
#include "platform/storage/temp_dir.h"

namespace tl {
namespace {

// Sets an environment variable for the length of a scope.
class ScopedEnv {
  public:
    // The old value is copied before the variable is changed, because the pointer from getenv may
    // not survive setenv. The name is kept as a pointer, so it must outlive the object, as a
    // string literal does.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        // A null value removes the variable for the scope, which is not the same as setting it to
        // an empty text.
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // Nested scopes end in reverse order, so an inner one hands the variable back with the value
    // the outer one gave it.
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    const char* name_;
    // Empty when the variable was not set before, so that the destructor removes it again instead
    // of leaving it set to an empty text.
    std::optional<std::string> old_;
};

// An id has exactly 32 lower-case hex digits, half the length of a full SHA-256 digest in hex.
bool isHexId(const std::string& id) {
    return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST(Sha256, MatchesKnownDigests) {
    EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // SHA-256 works on blocks of 64 bytes. 1000 bytes are 15 full blocks and 40 bytes over, so
    // this covers carrying state from block to block; the two inputs above fit into one padded
    // block.
    EXPECT_EQ(sha256Hex(std::string(1000, 'a')).substr(0, 16), "41edece42d63e8d9");
}

TEST(DeviceId, IsAStableHashOfTheMachineId) {
    test::TempDir dir;
    const auto machineId = dir.path() / "machine-id";
    // The stream is a temporary, closed at the end of the statement, so the text is on file before
    // Device reads it.
    std::ofstream(machineId) << "3d1219c7c4c5404aaa1f6d2a48adfda4\n";
    // The first source does not exist, so the id must come from the next one in the list.
    Device::setIdSources({dir.path() / "absent", machineId}, dir.path());
    const std::string id = Device::uniqueId();
    EXPECT_TRUE(isHexId(id)) << id;
    EXPECT_EQ(id.find("3d1219c7"), std::string::npos);  // the machine id itself stays private
    Device::setIdSources({machineId}, dir.path());
    // The id depends on what the file holds and not on its place in the list of sources.
    EXPECT_EQ(Device::uniqueId(), id);

    std::ofstream(machineId) << "another machine\n";
    // The sources are set again after the file changes, so the check does not rely on uniqueId
    // noticing the new content by itself.
    Device::setIdSources({machineId}, dir.path());
    EXPECT_NE(Device::uniqueId(), id);
    Device::setIdSources({"/etc/machine-id", "/var/lib/dbus/machine-id"}, {});
}

TEST(DeviceId, WithoutAMachineIdARandomIdIsKeptInTheDataDirectory) {
    test::TempDir dir;
    // With no readable machine id, the id has to be made up and kept in the directory given as the
    // second argument.
    Device::setIdSources({dir.path() / "absent"}, dir.path());
    const std::string id = Device::uniqueId();
    EXPECT_TRUE(isHexId(id)) << id;
    Device::setIdSources({dir.path() / "absent"}, dir.path());  // as on the next launch
    EXPECT_EQ(Device::uniqueId(), id);

    // A damaged id file is replaced by a new id.
    std::ofstream(dir.path() / Device::kIdFileName) << "not hex";
    Device::setIdSources({dir.path() / "absent"}, dir.path());
    const std::string replaced = Device::uniqueId();
    EXPECT_TRUE(isHexId(replaced));
    // With 32 random hex digits, a chance repeat of the old id is out of the question in practice.
    EXPECT_NE(replaced, id);
    Device::setIdSources({"/etc/machine-id", "/var/lib/dbus/machine-id"}, {});
}

TEST(DeviceId, OverridesWinInCodeThenEnvironment) {
    ScopedEnv env("TRAMLOOP_DEVICE_ID", "abcdef0123");
    // An override is returned as it stands: this one has ten characters and would fail isHexId.
    EXPECT_EQ(Device::uniqueId(), "abcdef0123");
    Device::overrideUniqueId("00000fixed");
    EXPECT_EQ(Device::uniqueId(), "00000fixed");
    // Clearing the override in code brings the environment's value back into force.
    Device::overrideUniqueId(std::nullopt);
    EXPECT_EQ(Device::uniqueId(), "abcdef0123");
}

TEST(DeviceLanguage, LocaleNamesMapToEnglishLanguageNames) {
    // The encoding after "." and the modifier after "@" do not change the answer, and a bare
    // language code is enough. Chinese is the case where the region decides: CN gives the
    // simplified name, TW the traditional one, and no region plain "Chinese". Names that match no
    // language, the empty one among them, give "Unknown".
    const std::pair<const char*, const char*> cases[] = {
        {"en_US.UTF-8", "English"},
        {"de_DE.UTF-8", "German"},
        {"pt_BR", "Portuguese"},
        {"es_ES@euro", "Spanish"},
        {"ru", "Russian"},
        {"ar_SA.UTF-8", "Arabic"},
        {"ja_JP.eucJP", "Japanese"},
        {"ko_KR.UTF-8", "Korean"},
        {"vi_VN", "Vietnamese"},
        {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh_TW.UTF-8", "ChineseTraditional"},
        {"zh", "Chinese"},
        {"nb_NO", "Norwegian"},
        {"hr_HR", "SerboCroatian"},
        {"C", "Unknown"},
        {"POSIX", "Unknown"},
        {"", "Unknown"},
        {"xx_YY", "Unknown"},
    };
    for (const auto& [locale, language] : cases) {
        EXPECT_EQ(Device::languageOfLocale(locale), language) << locale;
    }
}

TEST(DeviceLanguage, ReadsLcAllThenLcMessagesThenLang) {
    // The override variable and LC_ALL would win over the two below, so whatever the host has set
    // there is removed first.
    ScopedEnv noOverride("TRAMLOOP_LANGUAGE", nullptr);
    ScopedEnv all("LC_ALL", nullptr);
    ScopedEnv messages("LC_MESSAGES", "fr_FR.UTF-8");
    ScopedEnv lang("LANG", "de_DE.UTF-8");
    EXPECT_EQ(Device::systemLanguage(), "French");
    {
        ScopedEnv allSet("LC_ALL", "ja_JP.UTF-8");
        EXPECT_EQ(Device::systemLanguage(), "Japanese");
    }
    {
        // LC_ALL is unset again once the block above has ended, so removing LC_MESSAGES leaves
        // LANG to decide.
        ScopedEnv messagesUnset("LC_MESSAGES", nullptr);
        EXPECT_EQ(Device::systemLanguage(), "German");
    }
    // The override is static and would reach later tests if it were not cleared below.
    Device::overrideSystemLanguage("Korean");
    EXPECT_EQ(Device::systemLanguage(), "Korean");
    Device::overrideSystemLanguage(std::nullopt);
}

TEST(DeviceClock, FixedClockAndEnvironmentDateTime) {
    const LocalDateTime when{2024, 2, 29, 23, 59, 58};
    Device::setFixedDateTime(when);
    EXPECT_EQ(Device::now(), when);
    // A null clock drops the fixed time, after which now() looks at the environment variable.
    Device::setClock(nullptr);
    {
        ScopedEnv env("TRAMLOOP_NOW", "2031-12-01T08:05:09");
        EXPECT_EQ(Device::now(), (LocalDateTime{2031, 12, 1, 8, 5, 9}));
    }
    const LocalDateTime system = Device::now();
    // The real time cannot be known here, so a lower bound on the year has to do.
    EXPECT_GE(system.year, 2024);
}

TEST(DeviceClock, ParsesOnlyWellFormedDateTimes) {
    EXPECT_EQ(Device::parseDateTime("2000-01-01 00:00:00"), (LocalDateTime{2000, 1, 1, 0, 0, 0}));
    // The fraction is read by decimal place, not as a count of milliseconds: ".5" is 500 ms and
    // ".025" is 25 ms.
    EXPECT_EQ(Device::parseDateTime("2000-01-01T00:00:07.5"),
              (LocalDateTime{2000, 1, 1, 0, 0, 7, 500}));
    EXPECT_EQ(Device::parseDateTime("2000-01-01T00:00:07.025"),
              (LocalDateTime{2000, 1, 1, 0, 0, 7, 25}));
    // The refused forms mark the limits: month 13, hour 24, a date without a time, a zone suffix,
    // a point with no digits after it, more than three digits, and a comma in place of the point.
    for (const char* bad : {"", "2000-13-01T00:00:00", "2000-01-01T24:00:00", "2000-01-01",
                            "2000-01-01T00:00:00Z", "yesterday", "2000-01-01T00:00:00.",
                            "2000-01-01T00:00:00.1234", "2000-01-01T00:00:00,5"}) {
        EXPECT_EQ(Device::parseDateTime(bad), std::nullopt) << bad;
    }
}

TEST(DeviceClock, SecondsBetweenTwoMomentsCrossDaysMonthsAndLeapYears) {
    // The leap day shows in the last two pairs: from 28 February to 1 March is two days in 2024
    // and one in 2023. A second moment that lies before the first gives a negative result.
    const struct {
        LocalDateTime from, to;
        double seconds;
    } cases[] = {
        {{2026, 3, 14, 12, 0, 0}, {2026, 3, 14, 12, 0, 7, 500}, 7.5},
        {{2026, 3, 14, 12, 0, 15}, {2026, 3, 14, 12, 0, 0}, -15},
        {{2023, 12, 31, 23, 59, 59}, {2024, 1, 1, 0, 0, 1}, 2},
        {{2024, 2, 28, 0, 0, 0}, {2024, 3, 1, 0, 0, 0}, 2 * 86400},
        {{2023, 2, 28, 0, 0, 0}, {2023, 3, 1, 0, 0, 0}, 86400},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(secondsBetween(c.from, c.to), c.seconds);
}

}  // namespace
}  // namespace tl
