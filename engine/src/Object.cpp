/*
 * Gives each object an id from an atomic counter and a shared cell with its address.
 */
#include "engine/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<std::uint64_t> g_nextInstanceId{1};
}

Object::Object() : m_id(g_nextInstanceId++), m_life(std::make_shared<const Object*>(this)) {}

Object::~Object() = default;

}  // namespace engine
