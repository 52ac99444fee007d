/*
 * Turns JSON text into an owned tree of values, or throws one error that says what was wrong and,
 * where known, in which field. The JSON library calls the builder as it reads: scalars go straight
 * into the innermost open container, while containers wait on a stack until they end and then move
 * into their parent. A callback that returns false stops the parse, and the recorded fault
 * explains it. The parse function looks at that fault before the parser's own result, then moves
 * the finished root into the document.
 */
#include "platform/content/content_document.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/content/content_error.h"
#include "platform/content/content_limits.h"

namespace tl {
namespace {

// Builds ContentValues from the JSON parser's events, without recursion (the parser has none
// either), checking the limits as it goes. The first fault stops the parse and is kept.
class DocumentBuilder {
  public:
    using json = nlohmann::json;

    // ---- the parser's events --------------------------------------------------------------
    bool null() { return add(ContentValue()); }
    bool boolean(bool value) { return add(ContentValue(value)); }
    bool number_integer(json::number_integer_t value) { return add(ContentValue(value)); }
    // 9223372036854775807 stays whole; 9223372036854775808 would overflow the signed type and
    // becomes a double.
    bool number_unsigned(json::number_unsigned_t value) {
        // Beyond the whole-number range a number is kept as a double.
        if (value > static_cast<json::number_unsigned_t>(std::numeric_limits<std::int64_t>::max()))
            return add(ContentValue(static_cast<double>(value)));
        return add(ContentValue(static_cast<std::int64_t>(value)));
    }
    bool number_float(json::number_float_t value, const json::string_t&) {
        return add(ContentValue(value));
    }
    bool string(json::string_t& value) { return add(ContentValue(std::move(value))); }
    bool binary(json::binary_t&) { return refuse("", "expected JSON text"); }
    bool start_object(std::size_t) { return open(ContentValue::object()); }
    bool key(json::string_t& name) {
        // The name waits here until its value is complete; meanwhile pathToNext() uses it to
        // locate faults inside that value.
        open_.back().key = std::move(name);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(ContentValue::list()); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        // "[json.exception.parse_error.101] parse error at line 1, column 9: ..." without the tag
        const std::string what = e.what();
        const std::size_t tag = what.find("] ");
        return refuse("",
                      "expected JSON: " + (tag == std::string::npos ? what : what.substr(tag + 2)));
    }

    // ---- the result -----------------------------------------------------------------------
    const std::optional<ContentError>& fault() const { return fault_; }
    // Empties the builder, so it is called once, after a parse without a fault.
    ContentValue take() { return std::move(root_); }

    explicit DocumentBuilder(const std::string& file) : file_(file) {}

  private:
    // A container still being read, owned by the stack until its end event.
    struct Open {
        ContentValue container;
        std::string key;  // of the next member, in an object
    };

    bool open(ContentValue container) {
        // Tested before the push: with 127 containers open the 128th is accepted, with 128 open
        // the next is refused.
        if (static_cast<int>(open_.size()) >= content_limits::kNesting) {
            return refuse(pathToNext(), "expected at most " +
                                            std::to_string(content_limits::kNesting) +
                                            " levels of nested lists and objects");
        }
        // A container counts as one value when it opens; close() does not count it again.
        if (!count())
            return false;
        open_.push_back({std::move(container), {}});
        return true;
    }

    bool close() {
        ContentValue done = std::move(open_.back().container);
        // Popped first, so that pathToNext() and place() see the parent, whose key or item count
        // still stands for this container.
        open_.pop_back();
        if (done.is(ContentValue::Kind::object) && !checkNamesOnce(done))
            return false;
        return place(std::move(done));
    }

    bool add(ContentValue value) { return count() && place(std::move(value)); }

    bool count() {
        if (++values_ <= content_limits::kValues)
            return true;
        return refuse(pathToNext(), "expected at most " + std::to_string(content_limits::kValues) +
                                        " values in one file");
    }

    bool place(ContentValue value) {
        // With nothing open this is the top-level value, which may be a plain scalar.
        if (open_.empty()) {
            root_ = std::move(value);
            return true;
        }
        Open& parent = open_.back();
        // In an object the waiting key is moved out; the next key event sets it again before
        // another value arrives.
        if (parent.container.is(ContentValue::Kind::list))
            parent.container.add(std::move(value));
        else
            parent.container.members().push_back({std::move(parent.key), std::move(value)});
        return true;
    }

    // A member named twice is ambiguous (which one counts?): a fault.
    bool checkNamesOnce(const ContentValue& object) {
        const ContentValue::Object& members = object.members();
        // Views into the object's own keys, which stay put because close() moves the object after
        // this check returns.
        std::vector<std::string_view> names;
        names.reserve(members.size());
        for (const ContentValue::Member& m : members)
            names.push_back(m.key);
        // Sorting brings equal names together, so one pass over neighbours finds a repeat. With
        // several repeated names, the first in byte order is reported.
        std::sort(names.begin(), names.end());
        const auto twice = std::adjacent_find(names.begin(), names.end());
        if (twice == names.end())
            return true;
        // The object is already off the stack, so this is its own path; for the root it is empty
        // and the name stands alone.
        const std::string here = pathToNext();
        return refuse((here.empty() ? "" : here + ".") + std::string(*twice),
                      "expected each field once, not twice");
    }

    // The field path of the value the parser is at.
    std::string pathToNext() const {
        std::string path;
        // The number of items already placed in a list is the index of the one being read: "size"
        // in the third entry of "parts" gives "parts[2].size".
        for (const Open& level : open_) {
            if (level.container.is(ContentValue::Kind::list)) {
                path += "[" + std::to_string(level.container.items().size()) + "]";
            } else {
                path += (path.empty() ? "" : ".") + level.key;
            }
        }
        return path;
    }

    // Returns false so that a callback can pass it straight on as the signal to stop.
    bool refuse(std::string field, std::string problem) {
        if (!fault_)
            fault_.emplace(file_, field, problem);
        return false;
    }

    // A reference: the caller's string must outlive the builder and stay unmoved while faults can
    // still be recorded.
    const std::string& file_;
    std::vector<Open> open_;
    ContentValue root_;
    std::size_t values_ = 0;
    std::optional<ContentError> fault_;
};

}  // namespace

ContentDocument::ContentDocument(std::string file, ContentValue root)
    : data_(std::make_unique<const Data>(Data{std::move(file), std::move(root)})) {}

ContentDocument parseContent(std::string file, std::string_view bytes) {
    DocumentBuilder builder(file);
    bool parsed = false;
    try {
        // The two flags make text after the value an error and refuse comments.
        parsed = nlohmann::json::sax_parse(bytes.begin(), bytes.end(), &builder,
                                           nlohmann::json::input_format_t::json, true, false);
    } catch (const nlohmann::json::exception& e) {
        throw ContentError(file, "", std::string("expected JSON: ") + e.what());
    }
    // Comes before the test of parsed, since a refusing callback also makes the parse return false
    // and the general message would hide the field.
    if (builder.fault())
        throw *builder.fault();
    if (!parsed)
        throw ContentError(file, "", "expected JSON");
    return ContentDocument(std::move(file), builder.take());
}

}  // namespace tl
