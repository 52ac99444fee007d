#include "platform/render/mesh_description.h"

#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/scene/content_error.h"

namespace tl {

namespace {

using nlohmann::json;

struct Reader {
    std::string file;

    [[noreturn]] void fail(const std::string& field, const std::string& problem) const {
        throw ContentError(file, field, problem);
    }

    float number(const json& node, const std::string& field, const char* key, float fallback,
                 float lowest) const {
        if (!node.contains(key))
            return fallback;
        const json& v = node.at(key);
        if (!v.is_number())
            fail(field + "." + key, "must be a number");
        const float value = v.get<float>();
        if (!(value >= lowest) || !std::isfinite(value)) {
            fail(field + "." + key,
                 "must be a finite number of at least " + std::to_string(lowest));
        }
        return value;
    }

    int count(const json& node, const std::string& field, const char* key, int fallback) const {
        if (!node.contains(key))
            return fallback;
        const json& v = node.at(key);
        // Compared at full width: a huge count must not wrap into the range.
        if (!v.is_number_integer() || v.get<std::int64_t>() < 3 || v.get<std::int64_t>() > 64) {
            fail(field + "." + key, "must be a whole number from 3 to 64");
        }
        return v.get<int>();
    }

    Vec3 vector(const json& node, const std::string& field, const char* key, Vec3 fallback,
                std::size_t length = 3) const {
        if (!node.contains(key))
            return fallback;
        const json& v = node.at(key);
        if (!v.is_array() || v.size() != length) {
            fail(field + "." + key, "must be a list of " + std::to_string(length) + " numbers");
        }
        Vec3 out = fallback;
        for (std::size_t i = 0; i < length; ++i) {
            if (!v[i].is_number() || !std::isfinite(v[i].get<float>())) {
                fail(field + "." + key, "must hold only finite numbers");
            }
            out[static_cast<int>(i)] = v[i].get<float>();
        }
        return out;
    }

    Color color(const json& node, const std::string& field) const {
        if (!node.contains("color"))
            return {};
        const json& v = node.at("color");
        const std::string where = field + ".color";
        if (v.is_string()) {
            const std::string text = v.get<std::string>();
            unsigned r = 0, g = 0, b = 0;
            char extra = 0;
            if (text.size() != 7 ||
                std::sscanf(text.c_str(), "#%2x%2x%2x%c", &r, &g, &b, &extra) != 3) {
                fail(where, "must be \"#rrggbb\" or a list of 3 or 4 numbers");
            }
            return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
        }
        if (!v.is_array() || (v.size() != 3 && v.size() != 4)) {
            fail(where, "must be \"#rrggbb\" or a list of 3 or 4 numbers");
        }
        float c[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number() || v[i].get<float>() < 0 || v[i].get<float>() > 1) {
                fail(where, "components must be numbers from 0 to 1");
            }
            c[i] = v[i].get<float>();
        }
        return {c[0], c[1], c[2], c[3]};
    }

    MeshShape shape(const json& node, const std::string& field) const {
        static const std::pair<const char*, MeshShape> names[] = {
            {"box", MeshShape::box},           {"roundedBox", MeshShape::roundedBox},
            {"cylinder", MeshShape::cylinder}, {"sphere", MeshShape::sphere},
            {"capsule", MeshShape::capsule},   {"plane", MeshShape::plane}};
        const json& v = node.at("shape");
        if (v.is_string()) {
            for (const auto& [name, value] : names) {
                if (v.get<std::string>() == name)
                    return value;
            }
        }
        fail(field + ".shape", "must be one of box, roundedBox, cylinder, sphere, capsule, plane");
    }

    // Appends the parts under `node`, placed by `parent` and tinted by `tint`.
    void collect(const json& node, const std::string& field, const Mat4& parent, Color tint,
                 std::vector<MeshPart>& out) const {
        if (!node.is_object())
            fail(field, "must be an object");
        const bool isGroup = node.contains("parts");
        if (isGroup == node.contains("shape"))
            fail(field, "needs exactly one of shape or parts");
        const Vec3 position = vector(node, field, "position", {});
        const Vec3 rotation = vector(node, field, "rotation", {});
        const Vec3 scaling = vector(node, field, "scale", {1, 1, 1});
        const Color own = color(node, field);
        const Color tinted{own.r * tint.r, own.g * tint.g, own.b * tint.b, own.a * tint.a};
        if (isGroup) {
            const json& parts = node.at("parts");
            if (!parts.is_array() || parts.empty())
                fail(field + ".parts", "must be a non-empty list");
            const Mat4 placed = parent * Mat4::trs(position, Quat::euler(rotation), scaling);
            for (std::size_t i = 0; i < parts.size(); ++i) {
                collect(parts[i], field + ".parts[" + std::to_string(i) + "]", placed, tinted, out);
            }
            return;
        }
        MeshPart part;
        part.shape = shape(node, field);
        part.color = tinted;
        part.size = part.shape == MeshShape::plane ? planeSize(node, field)
                                                   : vector(node, field, "size", part.size);
        for (int axis = 0; axis < 3; ++axis) {
            if (part.size[axis] < 0)
                fail(field + ".size", "must not be negative");
        }
        part.radius = number(node, field, "radius", part.radius, 0);
        part.height = number(node, field, "height", part.height, 0);
        part.segments = count(node, field, "segments", part.segments);
        part.rings = count(node, field, "rings", part.rings);
        part.placement = parent * Mat4::trs(position, Quat::euler(rotation), scaling);
        out.push_back(part);
    }

    Vec3 planeSize(const json& node, const std::string& field) const {
        const Vec3 xz = vector(node, field, "size", {1, 1, 0}, 2);
        return {xz.x, 0, xz.y};
    }
};

}  // namespace

MeshDescription MeshDescription::fromJson(const nlohmann::json& json, std::string_view file) {
    MeshDescription out;
    Reader{std::string(file)}.collect(json, "mesh", Mat4{}, Color{}, out.parts);
    return out;
}

std::string MeshDescription::key() const {
    std::string text;
    char line[160];
    for (const MeshPart& p : parts) {
        std::snprintf(line, sizeof line, "%d|%.5g,%.5g,%.5g|%.5g|%.5g|%d|%d|%.4g,%.4g,%.4g,%.4g|",
                      static_cast<int>(p.shape), p.size.x, p.size.y, p.size.z, p.radius, p.height,
                      p.segments, p.rings, p.color.r, p.color.g, p.color.b, p.color.a);
        text += line;
        for (const float v : p.placement.m) {
            std::snprintf(line, sizeof line, "%.5g,", v);
            text += line;
        }
        text += ';';
    }
    return text;
}

}  // namespace tl
