#pragma once
// JavaObject: a reference to a Java object that any thread may use, and calls by method name.
// The Java signature is built from the C++ argument and result types: std::int32_t int, bool
// boolean, std::int64_t long, double double, std::string String, JavaObject the object's
// declared type (TypeName(); As() names another, e.g. an interface or java.lang.Object).
// Every failure (no such class, method or field, a Java exception, no virtual machine)
// raises JavaError with the reason; a pending Java exception never outlives the call.
// Class names are written with dots or slashes ("java.lang.String").

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

class JavaInvocationHandler;
class JavaObject;

// A value crossing the boundary; monostate is null (or no result).
using JavaValue = std::variant<std::monostate, std::int32_t, bool, std::int64_t, double, std::string, JavaObject>;

enum class JavaType { Void, Int, Boolean, Long, Double, String, Object };

class JavaObject {
public:
    JavaObject() = default;  // null

    explicit operator bool() const { return m_ref != nullptr; }
    // The type used for this object in signatures ("java.lang.Object" for null).
    const std::string& TypeName() const { return m_typeName; }
    // The same object, declared as `typeName` in signatures.
    JavaObject As(std::string typeName) const;
    // Whether both name the same Java object (null equals null).
    bool SameObject(const JavaObject& other) const;
    bool operator==(const JavaObject& other) const { return SameObject(other); }

    template <class R = void, class... Args>
    R Call(const std::string& method, const Args&... args) const {
        const JavaValue values[] = {JavaValue(Arg(args))..., JavaValue()};
        return Result<R>(CallMethod(method, TypeOf<R>(), std::span(values, sizeof...(Args))));
    }
    template <class R = void, class... Args>
    static R CallStatic(const std::string& className, const std::string& method, const Args&... args) {
        const JavaValue values[] = {JavaValue(Arg(args))..., JavaValue()};
        return Result<R>(
            CallStaticMethod(className, method, TypeOf<R>(), std::span(values, sizeof...(Args))));
    }
    // Calls of methods answering an object of the declared class `resultClass`.
    template <class... Args>
    JavaObject CallObject(const std::string& method, const std::string& resultClass, const Args&... args) const {
        const JavaValue values[] = {JavaValue(Arg(args))..., JavaValue()};
        return Result<JavaObject>(
            CallMethod(method, JavaType::Object, std::span(values, sizeof...(Args)), resultClass));
    }
    template <class... Args>
    static JavaObject CallStaticObject(const std::string& className, const std::string& method,
                                       const std::string& resultClass, const Args&... args) {
        const JavaValue values[] = {JavaValue(Arg(args))..., JavaValue()};
        return Result<JavaObject>(
            CallStaticMethod(className, method, JavaType::Object, std::span(values, sizeof...(Args)), resultClass));
    }
    // A new object: the constructor with these argument types.
    template <class... Args>
    static JavaObject New(const std::string& className, const Args&... args) {
        const JavaValue values[] = {JavaValue(Arg(args))..., JavaValue()};
        return Construct(className, std::span(values, sizeof...(Args)));
    }
    // A static field of type R; for objects `fieldType` is the field's declared class.
    template <class R>
    static R GetStatic(const std::string& className, const std::string& field,
                       const std::string& fieldType = "java.lang.Object") {
        return Result<R>(GetStaticField(className, field, TypeOf<R>(), fieldType));
    }

    // A new object implementing the interface `interfaceName`, whose method calls go to
    // `handler`, which the proxy holds weakly: once the handler is gone, calls do nothing.
    static JavaObject Proxy(const std::string& interfaceName, const std::shared_ptr<JavaInvocationHandler>& handler);

    // Untyped forms of the calls above; `resultClass` is the declared class of an object result.
    JavaValue CallMethod(const std::string& method, JavaType result, std::span<const JavaValue> args,
                         const std::string& resultClass = "java.lang.Object") const;
    static JavaValue CallStaticMethod(const std::string& className, const std::string& method, JavaType result,
                                      std::span<const JavaValue> args,
                                      const std::string& resultClass = "java.lang.Object");
    static JavaObject Construct(const std::string& className, std::span<const JavaValue> args);
    static JavaValue GetStaticField(const std::string& className, const std::string& field, JavaType type,
                                    const std::string& fieldType = "java.lang.Object");

    // The raw global reference (a jobject) for the interop's own code.
    void* Raw() const { return m_ref ? m_ref.get() : nullptr; }
    // Takes a new global reference to the local or global `ref` (a jobject; null gives null).
    static JavaObject FromRaw(void* ref, std::string typeName);

private:
    template <class T>
    static JavaValue Arg(const T& value) {
        if constexpr (std::is_same_v<T, bool>) return JavaValue(value);
        else if constexpr (std::is_same_v<T, std::int32_t>) return JavaValue(value);
        else if constexpr (std::is_same_v<T, std::int64_t>) return JavaValue(value);
        else if constexpr (std::is_same_v<T, double>) return JavaValue(value);
        else if constexpr (std::is_convertible_v<T, std::string>) return JavaValue(std::string(value));
        else if constexpr (std::is_same_v<T, JavaObject>) return JavaValue(value);
        else static_assert(sizeof(T) == 0, "a Java argument is int32_t, bool, int64_t, double, a string or a JavaObject");
    }
    template <class R>
    static constexpr JavaType TypeOf() {
        if constexpr (std::is_void_v<R>) return JavaType::Void;
        else if constexpr (std::is_same_v<R, bool>) return JavaType::Boolean;
        else if constexpr (std::is_same_v<R, std::int32_t>) return JavaType::Int;
        else if constexpr (std::is_same_v<R, std::int64_t>) return JavaType::Long;
        else if constexpr (std::is_same_v<R, double>) return JavaType::Double;
        else if constexpr (std::is_same_v<R, std::string>) return JavaType::String;
        else if constexpr (std::is_same_v<R, JavaObject>) return JavaType::Object;
        else static_assert(sizeof(R) == 0, "a Java result is void, int32_t, bool, int64_t, double, std::string or a JavaObject");
    }
    template <class R>
    static R Result(JavaValue value) {
        if constexpr (std::is_void_v<R>) {
            return;
        } else if constexpr (std::is_same_v<R, std::string>) {
            // A null String reads as empty.
            if (auto* text = std::get_if<std::string>(&value)) return std::move(*text);
            return {};
        } else if constexpr (std::is_same_v<R, JavaObject>) {
            if (auto* object = std::get_if<JavaObject>(&value)) return std::move(*object);
            return {};
        } else {
            return std::get<R>(value);
        }
    }

    struct GlobalRef {
        void operator()(void* ref) const;
    };
    std::shared_ptr<void> m_ref;
    std::string m_typeName = "java.lang.Object";
};

}  // namespace engine
