// The reader's core: bytes to a checked document, and the one wording of every content fault.

#include <gtest/gtest.h>

#include <string>

#include "platform/content/content_document.h"
#include "platform/content/content_error.h"
#include "platform/content/content_limits.h"

namespace tl::test {
namespace {

// The fault that parsing and then reading `bytes` with `read` gives ("" when none).
template <class Read>
std::string faultOf(const std::string& bytes, Read read) {
    // Parsing and reading share one try, so a fault of either kind comes back as the same string;
    // an exception of another type escapes and fails the test. The document is a temporary that
    // lives until the end of the statement, so the node handed to read must not be kept after it
    // returns.
    try {
        read(parseContent("f.json", bytes).root());
    } catch (const ContentError& e) {
        return e.what();
    }
    return "";
}

// Reads nothing from the root, so a fault can come from parsing alone.
std::string parseFault(const std::string& bytes) {
    return faultOf(bytes, [](const ContentNode&) {});
}

// Lists inside one another with nothing in the innermost: nested(3) is "[[[]]]".
std::string nested(int levels) {
    return std::string(static_cast<size_t>(levels), '[') +
           std::string(static_cast<size_t>(levels), ']');
}

TEST(ContentReader, DocumentsThatAreNotCleanJsonAreRefusedWithTheirPlace) {
    // Each fault is a part to be found in the message, so text after it is free to differ. Columns
    // count from 1: the first document has six characters and the fault is at the seventh, one
    // past its end. The byte C3 opens a two-byte UTF-8 sequence that "(" cannot finish, and 1e400
    // is beyond the largest double, about 1.8e308.
    const struct {
        std::string bytes;
        const char* fault;
    } cases[] = {
        {"{\"a\": ", "f.json: expected JSON: parse error at line 1, column 7"},
        {"{\"a\": 1, \"b\": {\"c\": 1, \"c\": 2}}", "f.json: b.c: expected each field once"},
        {"{\"a\": \"\xC3(\"}", "f.json: expected JSON: parse error"},
        {"[1e400]", "f.json: expected JSON: number overflow"},
        {
            "{\"a\": [" + nested(200) + "]}",
            "f.json: a[0][0]",
        },
        {nested(10000), "expected at most 128 levels of nested lists and objects"},
        {"[1] [2]", "f.json: expected JSON: parse error at line 1, column 5"},
        {"", "f.json: expected JSON"},
    };
    for (const auto& c : cases) {
        // One document is 20,000 brackets long, so the trace shows just the start.
        SCOPED_TRACE(c.bytes.substr(0, 60));
        EXPECT_NE(parseFault(c.bytes).find(c.fault), std::string::npos) << parseFault(c.bytes);
    }
    // The limit is inclusive: exactly kNesting levels still parse.
    EXPECT_EQ(parseFault(nested(content_limits::kNesting)), "");
}

TEST(ContentReader, TooManyValuesAreRefusedBeforeTheyAreBuilt) {
    std::string list = "[0";
    // The list already holds one zero, so counting from 1 up to and including kValues gives
    // kValues + 1 numbers, which is too many whether or not the list itself is counted.
    for (std::size_t i = 1; i <= content_limits::kValues; ++i)
        list += ",0";
    list += "]";
    EXPECT_NE(parseFault(list).find("expected at most 1000000 values in one file"),
              std::string::npos);
}

TEST(ContentReader, ReadsSayWhatWasWantedAndWhatWasFound) {
    // "z" is present but null, which is worded differently from a field that is missing: "not
    // null" against "but the field is missing".
    const std::string doc =
        R"({"n": 1e308, "t": "hi", "l": [1, "x"], "o": {"k": true}, "z": null})";
    // The reads are plain function pointers, so the lambdas cannot capture and work on the node
    // they are given. Here the whole message is compared, path included: fields are joined with
    // dots and list entries are numbered from 0, so the second entry of "l" is l[1]. Equal bounds,
    // as in items(3, 3), are worded as a single count.
    const struct {
        void (*read)(const ContentNode&);
        const char* fault;
    } cases[] = {
        {[](const ContentNode& r) { r["n"].number(0, 1000); },
         "f.json: n: expected a number from 0 to 1000, not 1e+308"},
        {[](const ContentNode& r) { r["t"].number(0, 1); },
         "f.json: t: expected a number from 0 to 1, not \"hi\""},
        {[](const ContentNode& r) { r["l"].items()[1].whole(0, 9); },
         "f.json: l[1]: expected a whole number from 0 to 9, not \"x\""},
        {[](const ContentNode& r) { r["l"].items(3, 3); },
         "f.json: l: expected a list of 3 entries, not a list of 2 entries"},
        {[](const ContentNode& r) { r["o"]["k"].text(); },
         "f.json: o.k: expected a text, not true"},
        {[](const ContentNode& r) { r["o"]["missing"].flag(); },
         "f.json: o.missing: expected true or false, but the field is missing"},
        {[](const ContentNode& r) { r["z"].name(); },
         "f.json: z: expected a non-empty text, not null"},
        {[](const ContentNode& r) { r["o"].allowFields({"j"}); },
         "f.json: o.k: unknown field; expected one of j"},
        {[](const ContentNode& r) {
             r["t"].choice<int>({{"a", 1}, {"b", 2}});
         },
         "f.json: t: expected one of a, b, not \"hi\""},
        {[](const ContentNode& r) { r["l"]["x"]; },
         "f.json: l: expected an object, not a list of 2 entries"},
    };
    // Every case parses the document afresh, so a failed read cannot affect the next one.
    for (const auto& c : cases)
        EXPECT_EQ(faultOf(doc, c.read), c.fault);
    // Absent fields give their fallback; present ones are checked all the same.
    const ContentDocument document = parseContent("f.json", doc);
    EXPECT_EQ(document.root()["absent"].number(0, 1, 0.5f), 0.5f);
    // The field is true and the fallback false, so a read that wrongly used the fallback would
    // show.
    EXPECT_EQ(document.root()["o"]["k"].flag(false), true);
}

}  // namespace
}  // namespace tl::test
