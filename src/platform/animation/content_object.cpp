/*
 * Checks a JSON object's keys once on construction, then reads its values by key with a fallback
 * or a fault for those left out. The getters open a reader scope for the key, so that a fault
 * names that field. The JSON value and the reader are held by reference and must outlive this
 * object.
 */
#include "platform/animation/content_object.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/field_traits.h"

namespace tl {

ContentObject::ContentObject(const nlohmann::json& value, FieldReader& reader,
                             std::initializer_list<std::string_view> keys)
    : value_(value), reader_(reader) {
    if (!value.is_object())
        reader.fail("expected an object");
    for (const auto& [key, item] : value.items()) {
        // A misspelt optional key would otherwise go unnoticed and quietly give the fallback.
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
            FieldReader::Scope scope(reader, key);
            reader.fail("unknown field");
        }
    }
}

std::string ContentObject::text(const char* key, std::string fallback) const {
    // Needed before value_[key]: indexing a const JSON object with a missing key is undefined. A
    // key written as null counts as present and goes on to the typed read.
    if (!has(key))
        return fallback;
    FieldReader::Scope scope(reader_, key);
    std::string result;
    FieldTraits<std::string>::read(value_[key], result, reader_);
    return result;
}

std::string ContentObject::requiredText(const char* key) const {
    // A missing key and a written "" both come back empty, so both meet the same fault. The scope
    // inside text() has closed by then, hence the new one below.
    std::string result = text(key, {});
    if (result.empty()) {
        FieldReader::Scope scope(reader_, key);
        reader_.fail("a non-empty text is required");
    }
    return result;
}

float ContentObject::number(const char* key, float fallback) const {
    if (!has(key))
        return fallback;
    FieldReader::Scope scope(reader_, key);
    float result = 0;
    FieldTraits<float>::read(value_[key], result, reader_);
    // The fallback returned above does not pass this check.
    if (!std::isfinite(result))
        reader_.fail("expected a finite number");
    return result;
}

float ContentObject::requiredNumber(const char* key) const {
    if (!has(key)) {
        FieldReader::Scope scope(reader_, key);
        reader_.fail("a number is required");
    }
    return number(key, 0);
}

bool ContentObject::flag(const char* key, bool fallback) const {
    if (!has(key))
        return fallback;
    FieldReader::Scope scope(reader_, key);
    bool result = fallback;
    FieldTraits<bool>::read(value_[key], result, reader_);
    return result;
}

const nlohmann::json& ContentObject::list(const char* key) const {
    // Static, so that the reference returned for a missing key outlives the call.
    static const nlohmann::json empty = nlohmann::json::array();
    if (!has(key))
        return empty;
    const nlohmann::json& found = value_[key];
    if (!found.is_array()) {
        FieldReader::Scope scope(reader_, key);
        reader_.fail("expected a list");
    }
    return found;
}

}  // namespace tl
