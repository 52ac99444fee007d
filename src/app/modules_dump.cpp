/*
 * Writes the state held in Modules as one flat JSON object. ForEachGroup passes in each group, the
 * group's describe() calls field() on a small visitor, and overload resolution on dumpValue picks
 * the JSON form from the field's type. The groups share the output object, so a field name used in
 * two of them would keep just the later value.
 */
#include "app/modules_dump.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>

#include "app/content_json.h"
#include "core/Modules.h"
#include "platform/audio/sound_player.h"
#include "platform/scene/field_traits.h"

namespace tl {

// Has to stand before any use that would instantiate EnumNames for StatusGame.
template <>
struct EnumNames<StatusGame> {
    static constexpr std::array<std::string_view, 8> names{
        "menu", "start", "play", "pause", "flyScene", "over", "bonusEffect", "stop"};
};

namespace {

// Declared ahead of the vector template so that its call for each element finds these overloads;
// otherwise the generic one would be chosen.
nlohmann::json dumpValue(const ListMissionsClass& mission);
nlohmann::json dumpValue(const ListChallengeClass& challenge);

// Pictures, clips and sound players have no text form; the dump says whether one is set.
template <class V>
nlohmann::json dumpValue(const std::shared_ptr<V>& value) {
    return value != nullptr;
}

template <class V>
nlohmann::json dumpValue(const V& value) {
    return writeField(value);
}

// Elements go back through dumpValue, so three shared pointers with the second unset give [true,
// false, true].
template <class V>
nlohmann::json dumpValue(const std::vector<V>& values) {
    nlohmann::json out = nlohmann::json::array();
    for (const V& v : values)
        out.push_back(dumpValue(v));
    return out;
}

nlohmann::json dumpValue(const ListMissionsClass& mission) {
    return {{"icon", dumpValue(mission.icon)}, {"model", dumpValue(mission.model)}};
}

nlohmann::json dumpValue(const ListChallengeClass& challenge) {
    return {{"value", challenge.value}, {"model", dumpValue(challenge.model)}};
}

// Writes each described field of a group under its own name.
template <class Group>
struct GroupDump {
    nlohmann::json& out;
    const Group& group;
    template <class V>
    GroupDump& field(std::string_view name, V Group::*member) {
        out[std::string(name)] = dumpValue(group.*member);
        // Returning the visitor lets describe() chain its field() calls.
        return *this;
    }
};

}  // namespace

nlohmann::json dumpModules() {
    nlohmann::json out = nlohmann::json::object();
    Modules::ForEachGroup([&out](const auto& group) {
        using Group = std::remove_cvref_t<decltype(group)>;
        GroupDump<Group> dump{out, group};
        Group::describe(dump);
    });
    return out;
}

}  // namespace tl
