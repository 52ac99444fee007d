// Output files written whole or not at all, and text from outside made fit for JSON.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/base/file_replace.h"
#include "platform/base/utf8.h"

namespace tl {
namespace {

// Reads in binary so that bytes compare exactly. A file that cannot be opened gives an empty
// string, which none of the expected texts is.
std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class FileReplace : public ::testing::Test {
  protected:
    void SetUp() override {
        // `mkdtemp` writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/tramloop-replace-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Counts whatever the folder holds, links and hidden files included, so a leftover temporary
    // file shows up whatever its name.
    std::size_t entries() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir),
                                                      std::filesystem::directory_iterator()));
    }
    std::filesystem::path dir;
};

TEST_F(FileReplace, ReplacesTheFileAndFollowsALinkToIt) {
    std::string error;
    ASSERT_TRUE(replaceFileContents(dir / "state.json", "first", error)) << error;
    ASSERT_TRUE(replaceFileContents(dir / "state.json", "second", error)) << error;
    EXPECT_EQ(contents(dir / "state.json"), "second");
    std::filesystem::create_symlink(dir / "state.json", dir / "link.json");
    ASSERT_TRUE(replaceFileContents(dir / "link.json", "third", error)) << error;
    // The new text has to go to the link's target; a rename onto the link itself would turn it
    // into a plain file and leave state.json at "second".
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.json"));
    EXPECT_EQ(contents(dir / "state.json"), "third");
    EXPECT_EQ(entries(), 2u);  // no temporary file left
    EXPECT_TRUE(replaceFileContents("/dev/null", "gone", error)) << error;
}

TEST_F(FileReplace, AWriteThatFailsLeavesTheOldFileWholeAndNoTemporary) {
    std::string error;
    ASSERT_TRUE(replaceFileContents(dir / "state.json", "old dump", error));
    EXPECT_FALSE(replaceFileContents(dir, "x", error));
    EXPECT_EQ(error, "it is a folder");
    // The parent folder does not exist, and the write must fail rather than create it; the count
    // at the end would show it.
    EXPECT_FALSE(replaceFileContents(dir / "missing" / "state.json", "x", error));
    // A disk that fills up half way: the child may write 4 KB at most.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The limit is set in a child because it would otherwise stay on the test process. With
    // SIGXFSZ ignored, a write beyond 4096 bytes returns an error instead of killing the child.
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The exit code carries the result: 1 if the 100,000 bytes were reported as written, 0 if
        // the failure was noticed. `_exit` leaves without running the test's teardown, which would
        // delete the folder the parent still checks.
        std::string why;
        ::_exit(replaceFileContents(dir / "state.json", std::string(100'000, 'n'), why) ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write reported success";
    EXPECT_EQ(contents(dir / "state.json"), "old dump");
    EXPECT_EQ(entries(), 1u);
}

TEST(Utf8Escape, KeepsWellFormedTextAndEscapesEveryOtherByte) {
    // Escaping works byte by byte: in "a\xc3(b" only C3 is replaced, by the four characters \xC3,
    // and the "(" after it stays. The last case gives its length because a plain literal would end
    // at the nul.
    const struct {
        std::string in, out;
    } cases[] = {
        {"Stella", "Stella"},
        {"Tiếng Việt 中文 عربى", "Tiếng Việt 中文 عربى"},
        {"\xff", "\\xFF"},
        {"a\xc3(b", "a\\xC3(b"},              // a lead byte without its follower
        {"\xe0\x80\xaf", "\\xE0\\x80\\xAF"},  // an overlong form
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},  // a surrogate
        {"\xf0\x9f\x98", "\\xF0\\x9F\\x98"},  // cut short at the end
        {std::string("nul\0ok", 6), std::string("nul\0ok", 6)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(escapeInvalidUtf8(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace tl
