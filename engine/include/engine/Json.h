#pragma once
// JSON conversions for the engine's value types, so that nlohmann::json reads and writes
// glm vectors and quaternions as arrays ([x, y], [x, y, z], [x, y, z, w]).

#include <cstddef>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

namespace nlohmann {

template <glm::length_t N, glm::qualifier Q>
struct adl_serializer<glm::vec<N, float, Q>> {
    static void to_json(json& j, const glm::vec<N, float, Q>& v) {
        j = json::array();
        for (glm::length_t i = 0; i < N; ++i) j.push_back(v[i]);
    }
    static void from_json(const json& j, glm::vec<N, float, Q>& v) {
        if (!j.is_array() || j.size() != static_cast<std::size_t>(N))
            throw json::type_error::create(302, "expected an array of " + std::to_string(N) + " numbers", &j);
        for (glm::length_t i = 0; i < N; ++i) v[i] = j.at(static_cast<std::size_t>(i)).get<float>();
    }
};

template <glm::qualifier Q>
struct adl_serializer<glm::qua<float, Q>> {
    static void to_json(json& j, const glm::qua<float, Q>& q) { j = json::array({q.x, q.y, q.z, q.w}); }
    static void from_json(const json& j, glm::qua<float, Q>& q) {
        if (!j.is_array() || j.size() != 4) throw json::type_error::create(302, "expected [x, y, z, w]", &j);
        q = glm::qua<float, Q>(j[3].get<float>(), j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
    }
};

}  // namespace nlohmann
