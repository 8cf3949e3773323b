#pragma once
// Object: the base of everything the scene owns (game objects, components) and of tweens.
// Ref<T>: a weak handle that reads as null once its object has been destroyed, so that
// "an object that no longer exists counts as absent" needs no special code anywhere.

#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the life of the process; never reused.
    std::uint64_t InstanceId() const { return m_id; }

    // Shared with every Ref; it expires when the object is deleted.
    std::weak_ptr<const Object*> LifeToken() const { return m_life; }

private:
    std::uint64_t m_id;
    std::shared_ptr<const Object*> m_life;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Reset(object); }
    Ref(T& object) { Reset(&object); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) { Reset(other.Get()); }

    // The object, or nullptr once it has been destroyed.
    T* Get() const { return m_life.expired() ? nullptr : m_ptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    void Reset(T* object = nullptr) {
        m_ptr = object;
        if (object) {
            m_life = static_cast<const Object*>(object)->LifeToken();
        } else {
            m_life.reset();
        }
    }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Get() == other.Get();
    }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    T* m_ptr = nullptr;
    std::weak_ptr<const Object*> m_life;
};

}  // namespace engine
