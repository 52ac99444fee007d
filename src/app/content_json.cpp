/*
 * Turns a content value into JSON by a switch on its kind; list items and object members convert
 * through this same function, so nesting is kept to any depth.
 */
#include "app/content_json.h"

namespace tl {

void to_json(nlohmann::json& out, const ContentValue& value) {
    using Kind = ContentValue::Kind;
    switch (value.kind()) {
        case Kind::null:
            out = nullptr;
            return;
        case Kind::flag:
            out = value.flag();
            return;
        case Kind::whole:
            out = value.whole();
            return;
        case Kind::number:
            out = value.number();
            return;
        case Kind::text:
            out = value.text();
            return;
        case Kind::list:
            // Starting from an explicit array makes an empty list come out as [] rather than null.
            out = nlohmann::json::array();
            for (const ContentValue& item : value.items())
                out.push_back(item);
            return;
        case Kind::object:
            // A key that occurs twice keeps its later value.
            out = nlohmann::json::object();
            for (const ContentValue::Member& member : value.members())
                out[member.key] = member.value;
            return;
    }
}

}  // namespace tl
