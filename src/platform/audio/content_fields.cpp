/*
 * Checks and converts the fields of one JSON object. Reads go through find, which notes each key
 * asked for, then through a type and range check that reports faults by full path. Nested objects
 * come back as further ContentFields with a longer path and their own record of keys, so
 * rejectUnknownFields has to be called on each of them, after its reads are done. All of them
 * refer to the caller's JSON without copying it, so that document must outlive them.
 */
#include "platform/audio/content_fields.h"

#include <cmath>
#include <sstream>

#include "platform/scene/content_error.h"

namespace tl {

ContentFields::ContentFields(const nlohmann::json& object, std::string file, std::string path)
    : object_(object), file_(std::move(file)), path_(std::move(path)) {
    if (!object_.is_object()) {
        throw ContentError(file_, path_, "must be an object");
    }
}

namespace {

// Streaming keeps messages short: 0.5 prints as "0.5", where std::to_string would give "0.500000".
std::string formatNumber(double number) {
    std::ostringstream text;
    text << number;
    return text.str();
}

}  // namespace

// Path "layers[1]" with key "attack" gives "layers[1].attack". At the root the key stands alone,
// and an empty key names the object itself.
std::string ContentFields::fieldPath(std::string_view key) const {
    if (path_.empty())
        return std::string(key);
    if (key.empty())
        return path_;
    return path_ + "." + std::string(key);
}

void ContentFields::fail(std::string_view key, const std::string& problem) const {
    throw ContentError(file_, fieldPath(key), problem);
}

const nlohmann::json* ContentFields::find(std::string_view key) const {
    // Noted before the lookup, so absent optional fields count as known too. It is a set, so
    // repeated reads add nothing.
    asked_.emplace(key);
    const auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
}

const nlohmann::json& ContentFields::require(std::string_view key) const {
    const nlohmann::json* value = find(key);
    if (!value)
        fail(key, "missing");
    return *value;
}

// Counts as asking for the key, so a field that is merely tested for is not reported as unknown.
bool ContentFields::has(std::string_view key) const {
    return find(key) != nullptr;
}

float ContentFields::toNumber(std::string_view key, const nlohmann::json& value, float low,
                              float high) const {
    if (!value.is_number())
        fail(key, "must be a number");
    const double number = value.get<double>();
    // NaN compares false with both bounds, so the range tests alone would let it through.
    if (!std::isfinite(number) || number < low || number > high) {
        fail(key, "is " + formatNumber(number) + ", must be from " + formatNumber(low) + " to " +
                      formatNumber(high));
    }
    return static_cast<float>(number);
}

float ContentFields::number(std::string_view key, float low, float high) const {
    return toNumber(key, require(key), low, high);
}

float ContentFields::number(std::string_view key, float low, float high, float fallback) const {
    return optionalNumber(key, low, high).value_or(fallback);
}

// Only an absent field gives nullopt. One that is present but null, mistyped or out of range still
// fails, and so does the overload with a fallback, which relies on this.
std::optional<float> ContentFields::optionalNumber(std::string_view key, float low,
                                                   float high) const {
    const nlohmann::json* value = find(key);
    if (!value)
        return std::nullopt;
    return toNumber(key, *value, low, high);
}

int ContentFields::integer(std::string_view key, int low, int high) const {
    const nlohmann::json& value = require(key);
    // Goes by how the number is written: 3 passes, but 3.0 is stored as floating point and fails.
    if (!value.is_number_integer())
        fail(key, "must be a whole number");
    // Read wider than int so that the range test sees the real value; 4294967297 narrowed first
    // could pass as 1.
    const auto number = value.get<long long>();
    if (number < low || number > high) {
        fail(key, "is " + value.dump() + ", must be from " + std::to_string(low) + " to " +
                      std::to_string(high));
    }
    return static_cast<int>(number);
}

// The fallback is returned as given, without a range check.
int ContentFields::integer(std::string_view key, int low, int high, int fallback) const {
    return has(key) ? integer(key, low, high) : fallback;
}

std::string ContentFields::text(std::string_view key) const {
    const nlohmann::json& value = require(key);
    if (!value.is_string())
        fail(key, "must be text");
    return value.get<std::string>();
}

ContentFields ContentFields::object(std::string_view key) const {
    const nlohmann::json& value = require(key);
    if (!value.is_object())
        fail(key, "must be an object");
    return ContentFields(value, file_, fieldPath(key));
}

std::vector<ContentFields> ContentFields::objects(std::string_view key) const {
    const nlohmann::json& value = require(key);
    if (!value.is_array() || value.empty())
        fail(key, "must be a non-empty list");
    std::vector<ContentFields> result;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // The index goes into the path, so a fault inside the second entry of "layers" is reported
        // under "layers[1]".
        const std::string path = fieldPath(key) + "[" + std::to_string(i) + "]";
        if (!value[i].is_object())
            throw ContentError(file_, path, "must be an object");
        result.emplace_back(value[i], file_, path);
    }
    return result;
}

std::vector<std::pair<std::string, ContentFields>> ContentFields::members(
    std::string_view key) const {
    const nlohmann::json& value = require(key);
    if (!value.is_object() || value.empty())
        fail(key, "must be a non-empty object");
    std::vector<std::pair<std::string, ContentFields>> result;
    for (const auto& [name, member] : value.items()) {
        const std::string path = fieldPath(key) + "." + name;
        if (!member.is_object())
            throw ContentError(file_, path, "must be an object");
        result.emplace_back(name, ContentFields(member, file_, path));
    }
    return result;
}

// Reports the first key that no read has asked for. Called before the reads, it would reject valid
// fields.
void ContentFields::rejectUnknownFields() const {
    for (const auto& [key, value] : object_.items()) {
        if (!asked_.contains(key))
            fail(key, "unknown field");
    }
}

}  // namespace tl
