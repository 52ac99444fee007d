#pragma once
// A value of a content file as read, or of a field as written back for the state dump: null, a
// flag, a whole number, a number, a text, a list or an object (members in file order). It holds
// no file name or field path; ContentNode adds those for reading.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace tl {

class ContentValue {
  public:
    enum class Kind { null, flag, whole, number, text, list, object };
    struct Member;
    using List = std::vector<ContentValue>;
    using Object = std::vector<Member>;

    // ---- making values (defined below, where Member is complete) --------------------------
    ContentValue() = default;
    ContentValue(std::nullptr_t);
    ContentValue(bool flag);
    template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) ContentValue(I whole);
    ContentValue(double number);
    ContentValue(float number);
    ContentValue(std::string text);
    ContentValue(std::string_view text);
    ContentValue(const char* text);
    static ContentValue list();
    static ContentValue list(List items);
    static ContentValue object();
    static ContentValue object(Object members);

    // ---- reading --------------------------------------------------------------------------
    Kind kind() const { return static_cast<Kind>(data_.index()); }
    bool is(Kind kind) const { return this->kind() == kind; }
    bool isNumber() const { return is(Kind::whole) || is(Kind::number); }
    // Each of these asks for its own kind (numbers: whole or not).
    bool flag() const { return std::get<bool>(data_); }
    std::int64_t whole() const { return std::get<std::int64_t>(data_); }
    double number() const;
    const std::string& text() const { return std::get<std::string>(data_); }
    const List& items() const { return std::get<List>(data_); }
    const Object& members() const { return std::get<Object>(data_); }
    // The member named `key` of an object; nullptr when there is none.
    const ContentValue* find(std::string_view key) const;

    // ---- building -------------------------------------------------------------------------
    List& items() { return std::get<List>(data_); }
    Object& members() { return std::get<Object>(data_); }
    void add(ContentValue item);
    // Sets the member `key` of an object, replacing one of that name.
    void set(std::string_view key, ContentValue value);

    bool operator==(const ContentValue& other) const;

  private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, List, Object> data_;
};

struct ContentValue::Member {
    std::string key;
    ContentValue value;
    bool operator==(const Member&) const = default;
};

inline ContentValue::ContentValue(std::nullptr_t) {}
inline ContentValue::ContentValue(bool flag) : data_(flag) {}
template <class I>
requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) ContentValue::ContentValue(I whole)
    : data_(static_cast<std::int64_t>(whole)) {}
inline ContentValue::ContentValue(double number) : data_(number) {}
inline ContentValue::ContentValue(float number) : data_(static_cast<double>(number)) {}
inline ContentValue::ContentValue(std::string text) : data_(std::move(text)) {}
inline ContentValue::ContentValue(std::string_view text) : data_(std::string(text)) {}
inline ContentValue::ContentValue(const char* text) : data_(std::string(text)) {}

}  // namespace tl
