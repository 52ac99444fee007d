/*
 * Checks with a table of inputs that `Log::quote` puts a value in double quotes, escapes control
 * characters and malformed bytes, and cuts long values while stating their full size.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/base/log.h"

namespace tl {
namespace {

TEST(LogQuote, OutsideValuesCannotForgeOrFloodALogLine) {
    const struct {
        std::string value;
        // Counted in bytes of the value, without the quotes. With limit 3, D0 96 would straddle
        // the cut, so only "ab" is kept.
        std::size_t limit;
        std::string logged;
    } cases[] = {
        {"7;Collect;2", 80, R"("7;Collect;2")"},
        {"", 80, R"("")"},
        {"say \"hi\" \\ bye", 80, R"("say \"hi\" \\ bye")"},
        {"x\nwarning: forged line\r\t", 80, R"("x\nwarning: forged line\r\t")"},
        {"\x1b[31mred\x7f", 80, R"("\x1b[31mred\x7f")"},
        {"Привет, 世界", 80, "\"Привет, 世界\""},
        {"bad \xff\xc3 end", 80, R"("bad \xff\xc3 end")"},
        {"c1 \xc2\x9b", 80, R"("c1 \xc2\x9b")"},
        {"abcdefghij", 4, R"("abcd"... (10 bytes))"},
        {"ab\xd0\x96z", 3, R"("ab"... (5 bytes))"},  // a character is never cut in two
        {std::string(500, 'a'), 80, "\"" + std::string(80, 'a') + "\"... (500 bytes)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Log::quote(c.value, c.limit), c.logged) << c.value;
}

}  // namespace
}  // namespace tl
