// Calls by name over JNI: signatures built from the argument and result types, method and
// field ids cached, and the interface proxies whose invocation handler is a native method.
//
// [SECTION] references and values
// [SECTION] calls
// [SECTION] proxies

#include "engine/JavaObject.h"

#include <atomic>
#include <map>
#include <mutex>

#include "JavaEnv.h"
#include "engine/JavaError.h"
#include "engine/JavaInvocationHandler.h"

// The compiled invocation handler class, embedded by the build (EmbedClass.cmake).
extern const unsigned char kNativeInvocationHandlerClass[];
extern const std::size_t kNativeInvocationHandlerClassSize;

namespace engine {

using namespace java;

namespace {

// [SECTION] references and values

std::string TypeSignature(const std::string& className) { return "L" + SlashName(className) + ";"; }

// The JNI descriptor of a type. Only Object uses objectClass: "java.util.List" gives
// "Ljava/util/List;".
std::string Signature(JavaType type, const std::string& objectClass) {
    switch (type) {
        case JavaType::Void:
            return "V";
        case JavaType::Int:
            return "I";
        case JavaType::Boolean:
            return "Z";
        case JavaType::Long:
            return "J";
        case JavaType::Double:
            return "D";
        case JavaType::String:
            return "Ljava/lang/String;";
        case JavaType::Object:
            return TypeSignature(objectClass);
    }
    return "V";
}

// The case numbers are the positions of the alternatives in JavaValue, so reordering that variant
// would change the signatures without a compile error. JNI matches descriptors exactly, with no
// widening or overload choice: an int value does not find a method that takes a long.
std::string ArgumentSignature(const JavaValue& value) {
    switch (value.index()) {
        case 1:
            return "I";
        case 2:
            return "Z";
        case 3:
            return "J";
        case 4:
            return "D";
        case 5:
            return "Ljava/lang/String;";
        case 6:
            return TypeSignature(std::get<JavaObject>(value).TypeName());
        default:
            // An empty value carries no type, so it matches only a parameter declared as
            // java.lang.Object. A null JavaObject named with As gives a null of a particular type.
            return "Ljava/lang/Object;";
    }
}

// An int and a string with result "V" give "(ILjava/lang/String;)V".
std::string MethodSignature(std::span<const JavaValue> args, const std::string& result) {
    std::string signature = "(";
    for (const JavaValue& arg : args) signature += ArgumentSignature(arg);
    return signature + ")" + result;
}

// Arguments as jvalues; strings become local references of the caller's frame.
std::vector<jvalue> Arguments(JNIEnv* env, std::span<const JavaValue> args) {
    // The order and the types must agree with MethodSignature, as the JVM reads each jvalue by the
    // signature alone. Object arguments are borrowed references, so args has to outlive the call.
    std::vector<jvalue> values(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        const JavaValue& arg = args[i];
        jvalue& v = values[i];
        if (auto* n = std::get_if<std::int32_t>(&arg)) v.i = *n;
        else if (auto* b = std::get_if<bool>(&arg)) v.z = *b ? JNI_TRUE : JNI_FALSE;
        else if (auto* l = std::get_if<std::int64_t>(&arg)) v.j = *l;
        else if (auto* d = std::get_if<double>(&arg)) v.d = *d;
        else if (auto* s = std::get_if<std::string>(&arg)) v.l = NewText(env, *s);
        else if (auto* o = std::get_if<JavaObject>(&arg)) v.l = static_cast<jobject>(o->Raw());
        else v.l = nullptr;
    }
    return values;
}

std::string ClassNameOf(JNIEnv* env, jobject object) {
    jclass cls = env->GetObjectClass(object);
    static jmethodID getName = nullptr;
    if (!getName) getName = env->GetMethodID(Class(env, "java.lang.Class"), "getName", "()Ljava/lang/String;");
    auto name = static_cast<jstring>(env->CallObjectMethod(cls, getName));
    Check(env, "Class.getName");
    std::string text = Text(env, name);
    // Released by hand, since this function opens no frame and FromRaw may be called outside one.
    env->DeleteLocalRef(name);
    env->DeleteLocalRef(cls);
    return text;
}

// Null becomes an empty value and a string is copied out as text. Other objects get a global
// reference through FromRaw, so the result outlives the caller's local frame.
JavaValue Wrap(JNIEnv* env, jobject object, JavaType type, const std::string& declared) {
    if (!object) return JavaValue();
    if (type == JavaType::String) return JavaValue(Text(env, static_cast<jstring>(object)));
    return JavaValue(JavaObject::FromRaw(object, declared));
}

// Guards the table of method ids.
std::mutex g_idLock;
std::map<std::string, jmethodID>& MethodIds() {
    static auto* ids = new std::map<std::string, jmethodID>();  // never destroyed, as the class cache
    return *ids;
}

jmethodID MethodId(JNIEnv* env, jclass cls, const std::string& className, const std::string& method,
                   const std::string& signature, bool isStatic) {
    const std::string key = (isStatic ? "S " : "I ") + className + "." + method + signature;
    {
        std::lock_guard lock(g_idLock);
        if (auto it = MethodIds().find(key); it != MethodIds().end()) return it->second;
    }
    // Looked up without holding the lock. Two threads may both get here for one key, but they find
    // the same id, and emplace keeps the first entry.
    jmethodID id = isStatic ? env->GetStaticMethodID(cls, method.c_str(), signature.c_str())
                            : env->GetMethodID(cls, method.c_str(), signature.c_str());
    // A failed lookup leaves a Java exception pending, and most JNI calls are forbidden until it
    // is cleared. The failure is thrown as JavaError instead and is not cached, so a later call
    // looks again.
    if (env->ExceptionCheck()) env->ExceptionClear();
    if (!id)
        throw JavaError(std::string(isStatic ? "no static method " : "no method ") + className + "." + method +
                        signature);
    std::lock_guard lock(g_idLock);
    MethodIds().emplace(key, id);
    return id;
}

JavaValue Invoke(JNIEnv* env, jobject target, jclass cls, jmethodID id, JavaType result, const jvalue* args,
                 const std::string& resultClass, const std::string& what) {
    JavaValue value;
    // CallMethod has already refused a null object, so a null target here can only mean a static
    // call.
    const bool isStatic = target == nullptr;
    switch (result) {
        case JavaType::Void:
            isStatic ? env->CallStaticVoidMethodA(cls, id, args) : env->CallVoidMethodA(target, id, args);
            // Each case checks straight after its call: with an exception pending, the returned
            // value means nothing and must not be wrapped.
            Check(env, what);
            break;
        case JavaType::Int: {
            const jint n = isStatic ? env->CallStaticIntMethodA(cls, id, args) : env->CallIntMethodA(target, id, args);
            Check(env, what);
            value = static_cast<std::int32_t>(n);
            break;
        }
        case JavaType::Boolean: {
            const jboolean b =
                isStatic ? env->CallStaticBooleanMethodA(cls, id, args) : env->CallBooleanMethodA(target, id, args);
            Check(env, what);
            value = b == JNI_TRUE;
            break;
        }
        case JavaType::Long: {
            const jlong l = isStatic ? env->CallStaticLongMethodA(cls, id, args) : env->CallLongMethodA(target, id, args);
            Check(env, what);
            value = static_cast<std::int64_t>(l);
            break;
        }
        case JavaType::Double: {
            const jdouble d =
                isStatic ? env->CallStaticDoubleMethodA(cls, id, args) : env->CallDoubleMethodA(target, id, args);
            Check(env, what);
            value = static_cast<double>(d);
            break;
        }
        case JavaType::String:
        case JavaType::Object: {
            jobject o = isStatic ? env->CallStaticObjectMethodA(cls, id, args) : env->CallObjectMethodA(target, id, args);
            Check(env, what);
            // The local reference itself is left to the caller's LocalFrame.
            value = Wrap(env, o, result, resultClass);
            break;
        }
    }
    return value;
}

}  // namespace

// Runs on whichever thread drops the last copy; Env attaches that thread if needed. The error is
// caught because an exception must not escape a shared_ptr's deleter.
void JavaObject::GlobalRef::operator()(void* ref) const {
    // A reference let go once the machine is gone has nothing left to free.
    try {
        Env()->DeleteGlobalRef(static_cast<jobject>(ref));
    } catch (const JavaError&) {
    }
}

// Takes a global reference of its own and leaves the one passed in to the caller. A null reference
// gives a null object without a type name.
JavaObject JavaObject::FromRaw(void* ref, std::string typeName) {
    JavaObject object;
    if (!ref) return object;
    JNIEnv* env = Env();
    jobject global = env->NewGlobalRef(static_cast<jobject>(ref));
    // Copies of a JavaObject share this one global reference, which is deleted once, with the last
    // of them.
    object.m_ref = std::shared_ptr<void>(global, GlobalRef{});
    // An empty name means that the object is asked for its runtime class.
    object.m_typeName = typeName.empty() ? ClassNameOf(env, global) : std::move(typeName);
    return object;
}

// Shares the same Java object and changes only the name. That name decides where CallMethod looks
// methods up and which type the object has in a signature when passed as an argument.
JavaObject JavaObject::As(std::string typeName) const {
    JavaObject copy = *this;
    copy.m_typeName = std::move(typeName);
    return copy;
}

bool JavaObject::SameObject(const JavaObject& other) const {
    // Two nulls are the same object; a null and a non-null are not.
    if (!m_ref || !other.m_ref) return !m_ref && !other.m_ref;
    // Two global references to one object can have different pointer values, so only the JVM can
    // compare them.
    return Env()->IsSameObject(static_cast<jobject>(Raw()), static_cast<jobject>(other.Raw())) == JNI_TRUE;
}

// [SECTION] calls

JavaValue JavaObject::CallMethod(const std::string& method, JavaType result, std::span<const JavaValue> args,
                                 const std::string& resultClass) const {
    JNIEnv* env = Env();
    const std::string what = m_typeName + "." + method;
    if (!m_ref) throw JavaError(what + ": called on null");
    // Room for a local string per argument plus eight for classes and the result: three arguments
    // ask for 11. Leaving the function frees them all, also when an error is thrown.
    LocalFrame frame(env, static_cast<jint>(args.size()) + 8);
    const std::string signature = MethodSignature(args, Signature(result, resultClass));
    jclass cls = nullptr;
    try {
        cls = Class(env, m_typeName);
    } catch (const JavaError&) {
        // A class without a name to find (a proxy's): its methods through the object's own class.
        cls = env->GetObjectClass(static_cast<jobject>(Raw()));
    }
    // Signature and name together pick the method, so resultClass must be the declared return
    // type, not a subclass of it.
    jmethodID id = MethodId(env, cls, m_typeName, method, signature, false);
    const std::vector<jvalue> values = Arguments(env, args);
    // The value returned holds text, a number or a global reference, so it stays valid when the
    // frame is released.
    return Invoke(env, static_cast<jobject>(Raw()), cls, id, result, values.data(), resultClass, what);
}

JavaValue JavaObject::CallStaticMethod(const std::string& className, const std::string& method, JavaType result,
                                       std::span<const JavaValue> args, const std::string& resultClass) {
    JNIEnv* env = Env();
    LocalFrame frame(env, static_cast<jint>(args.size()) + 8);
    jclass cls = Class(env, className);
    const std::string signature = MethodSignature(args, Signature(result, resultClass));
    jmethodID id = MethodId(env, cls, className, method, signature, true);
    const std::vector<jvalue> values = Arguments(env, args);
    return Invoke(env, nullptr, cls, id, result, values.data(), resultClass, className + "." + method);
}

JavaObject JavaObject::Construct(const std::string& className, std::span<const JavaValue> args) {
    JNIEnv* env = Env();
    LocalFrame frame(env, static_cast<jint>(args.size()) + 8);
    jclass cls = Class(env, className);
    // JNI knows constructors as methods named "<init>" that return void: one taking an int has the
    // signature "(I)V".
    jmethodID id = MethodId(env, cls, className, "<init>", MethodSignature(args, "V"), false);
    const std::vector<jvalue> values = Arguments(env, args);
    jobject object = env->NewObjectA(cls, id, values.data());
    // Raises the constructor's own exception before the result is used.
    Check(env, "new " + className);
    return FromRaw(object, className);
}

JavaValue JavaObject::GetStaticField(const std::string& className, const std::string& field, JavaType type,
                                     const std::string& fieldType) {
    JNIEnv* env = Env();
    LocalFrame frame(env);
    jclass cls = Class(env, className);
    const std::string what = className + "." + field;
    // The type must be the field's declared one. The id is looked up on each call, unlike method
    // ids.
    jfieldID id = env->GetStaticFieldID(cls, field.c_str(), Signature(type, fieldType).c_str());
    // Clears the pending Java exception of a failed lookup, so that the JavaError below is the
    // only one reported.
    if (env->ExceptionCheck()) env->ExceptionClear();
    if (!id) throw JavaError("no static field " + what + " of type " + Signature(type, fieldType));
    JavaValue value;
    switch (type) {
        case JavaType::Int:
            value = static_cast<std::int32_t>(env->GetStaticIntField(cls, id));
            break;
        case JavaType::Boolean:
            value = env->GetStaticBooleanField(cls, id) == JNI_TRUE;
            break;
        case JavaType::Long:
            value = static_cast<std::int64_t>(env->GetStaticLongField(cls, id));
            break;
        case JavaType::Double:
            value = static_cast<double>(env->GetStaticDoubleField(cls, id));
            break;
        case JavaType::String:
        case JavaType::Object:
            // An object read by its declared type is then known by its own class.
            value = Wrap(env, env->GetStaticObjectField(cls, id), type, "");
            break;
        case JavaType::Void:
            throw JavaError("a field has no type void: " + what);
    }
    Check(env, what);
    return value;
}

// [SECTION] proxies

namespace {

// Guards the table of handlers, which Java threads read while Proxy adds to it.
std::mutex g_handlerLock;
// Never destroyed: Java threads may still look a handler up while the process exits.
std::map<jlong, std::weak_ptr<JavaInvocationHandler>>& Handlers() {
    // Weak pointers, so a proxy that Java still holds does not keep its C++ handler alive.
    static auto* handlers = new std::map<jlong, std::weak_ptr<JavaInvocationHandler>>();
    return *handlers;
}
// Handles count up and are not given out again, so a late call through an old proxy cannot reach a
// newer handler.
std::atomic<jlong> g_nextHandle{1};

// Turns a boxed argument back into a plain value: an Integer of 5 becomes an int32 5. Types not
// tested for here, such as Float or a list, arrive as a JavaObject under their runtime class name.
JavaValue Unbox(JNIEnv* env, jobject value) {
    if (!value) return JavaValue();
    struct Box {
        const char* cls;
        const char* method;
        const char* signature;
    };
    static const Box kInteger{"java.lang.Integer", "intValue", "()I"};
    static const Box kBoolean{"java.lang.Boolean", "booleanValue", "()Z"};
    static const Box kLong{"java.lang.Long", "longValue", "()J"};
    static const Box kDouble{"java.lang.Double", "doubleValue", "()D"};
    auto is = [&](const Box& box) { return env->IsInstanceOf(value, Class(env, box.cls)) == JNI_TRUE; };
    // Goes through the MethodId cache, so repeated callbacks do not look the unboxing methods up
    // by name again.
    auto id = [&](const Box& box) { return MethodId(env, Class(env, box.cls), box.cls, box.method, box.signature, false); };
    if (is(kInteger)) return static_cast<std::int32_t>(env->CallIntMethod(value, id(kInteger)));
    if (is(kBoolean)) return env->CallBooleanMethod(value, id(kBoolean)) == JNI_TRUE;
    if (is(kLong)) return static_cast<std::int64_t>(env->CallLongMethod(value, id(kLong)));
    if (is(kDouble)) return static_cast<double>(env->CallDoubleMethod(value, id(kDouble)));
    if (env->IsInstanceOf(value, Class(env, "java.lang.String")) == JNI_TRUE)
        return Text(env, static_cast<jstring>(value));
    return JavaObject::FromRaw(value, "");
}

// Entered from Java on whatever thread called the proxy's method. The handle is the number Proxy
// gave out, and a handle whose handler is gone makes the call do nothing.
void JNICALL InvokeNative(JNIEnv* env, jclass, jlong handle, jstring method, jobjectArray args) {
    if (Exiting()) return;
    std::shared_ptr<JavaInvocationHandler> handler;
    {
        std::lock_guard lock(g_handlerLock);
        auto it = Handlers().find(handle);
        if (it == Handlers().end()) return;
        // The strong pointer keeps the handler alive for the whole call. The lock ends with this
        // block, so the handler may itself make proxies.
        handler = it->second.lock();
        if (!handler) {
            Handlers().erase(it);
            return;
        }
    }
    try {
        LocalFrame frame(env);
        const std::string name = Text(env, method);
        std::vector<JavaValue> values;
        // Java passes null rather than an empty array when the interface method has no parameters.
        const jsize count = args ? env->GetArrayLength(args) : 0;
        for (jsize i = 0; i < count; ++i) {
            jobject arg = env->GetObjectArrayElement(args, i);
            values.push_back(Unbox(env, arg));
            // Freed in each round, so a long argument list does not fill the frame; an object kept
            // in values has its own global reference.
            env->DeleteLocalRef(arg);
        }
        handler->Invoke(name, values);
    } catch (const std::exception& error) {
        // A C++ exception must not unwind through the JVM's frames, so it goes on as a Java one.
        // An exception already pending is kept, as ThrowNew may not be called over it.
        if (!env->ExceptionCheck()) env->ThrowNew(env->FindClass("java/lang/RuntimeException"), error.what());
    } catch (...) {
        if (!env->ExceptionCheck())
            env->ThrowNew(env->FindClass("java/lang/RuntimeException"), "a native handler failed");
    }
}

// Written with slashes, the form that FindClass and DefineClass take.
constexpr const char* kHandlerClass = "org/boxpaint/engine/NativeInvocationHandler";

}  // namespace

namespace java {

// Defines the invocation handler class in the system class loader (so classes of the class
// path and attached threads see it alike) and registers its native method.
void RegisterProxySupport(JNIEnv* env) {
    // Has to run before the first Proxy, which constructs the class defined here.
    LocalFrame frame(env);
    jclass loaderClass = Class(env, "java.lang.ClassLoader");
    jmethodID system = env->GetStaticMethodID(loaderClass, "getSystemClassLoader", "()Ljava/lang/ClassLoader;");
    Check(env, "ClassLoader.getSystemClassLoader");
    jobject loader = env->CallStaticObjectMethod(loaderClass, system);
    Check(env, "ClassLoader.getSystemClassLoader");
    // Tried first because a loader refuses to define the same class name twice.
    jclass handlerClass = env->FindClass(kHandlerClass);
    if (!handlerClass) {
        // The failed search left an exception pending, which has to go before DefineClass is
        // called.
        env->ExceptionClear();
        handlerClass = env->DefineClass(kHandlerClass, loader, reinterpret_cast<const jbyte*>(kNativeInvocationHandlerClass),
                                        static_cast<jsize>(kNativeInvocationHandlerClassSize));
        Check(env, "defining the proxy handler class");
    }
    // Name and signature must match the native method declared in the embedded class: a long
    // handle, the method's name and the argument array, with no result.
    static const JNINativeMethod methods[] = {
        {const_cast<char*>("invokeNative"), const_cast<char*>("(JLjava/lang/String;[Ljava/lang/Object;)V"),
         reinterpret_cast<void*>(&InvokeNative)}};
    env->RegisterNatives(handlerClass, methods, 1);
    Check(env, "registering the proxy handler");
    // Puts the class in the cache, so later lookups by name get this one.
    Class(env, kHandlerClass);
}

}  // namespace java

// The caller has to keep the handler alive: the proxy does not own it, and its calls are ignored
// once the last shared_ptr is gone.
JavaObject JavaObject::Proxy(const std::string& interfaceName, const std::shared_ptr<JavaInvocationHandler>& handler) {
    if (!handler) throw JavaError("a proxy of " + interfaceName + " needs a handler");
    JNIEnv* env = Env();
    LocalFrame frame(env);
    // Resolved first, so a missing interface raises its error before a handler is registered.
    jclass iface = Class(env, interfaceName);
    const jlong handle = g_nextHandle++;
    {
        std::lock_guard lock(g_handlerLock);
        // Handlers already gone are forgotten here, so the table stays as small as the live ones.
        for (auto it = Handlers().begin(); it != Handlers().end();)
            it = it->second.expired() ? Handlers().erase(it) : std::next(it);
        // Registered before the Java side exists, so a call that comes as soon as the proxy is
        // made finds its handler. If a later step throws, the entry stays until the handler is
        // gone and a later sweep removes it.
        Handlers().emplace(handle, handler);
    }
    // The Java handler object stores only the number and hands it back to InvokeNative on each
    // call.
    const JavaObject invocation = Construct(kHandlerClass, std::vector<JavaValue>{JavaValue(std::int64_t{handle})});
    jobjectArray interfaces = env->NewObjectArray(1, Class(env, "java.lang.Class"), iface);
    Check(env, "the interfaces of a proxy");
    jclass proxyClass = Class(env, "java.lang.reflect.Proxy");
    jmethodID newProxy = MethodId(env, proxyClass, "java.lang.reflect.Proxy", "newProxyInstance",
                                  "(Ljava/lang/ClassLoader;[Ljava/lang/Class;Ljava/lang/reflect/InvocationHandler;)"
                                  "Ljava/lang/Object;",
                                  true);
    jmethodID getLoader = MethodId(env, Class(env, "java.lang.Class"), "java.lang.Class", "getClassLoader",
                                   "()Ljava/lang/ClassLoader;", false);
    // The interface's own loader, because newProxyInstance requires a loader that can see the
    // interface. For a core type such as java.lang.Runnable it is null, meaning the bootstrap
    // loader, which is accepted.
    jobject loader = env->CallObjectMethod(iface, getLoader);
    Check(env, "the class loader of " + interfaceName);
    jobject proxy =
        env->CallStaticObjectMethod(proxyClass, newProxy, loader, interfaces, static_cast<jobject>(invocation.Raw()));
    Check(env, "a proxy of " + interfaceName);
    // Named after the interface rather than the generated proxy class, so calls and signatures use
    // the interface's type.
    return FromRaw(proxy, interfaceName);
}

}  // namespace engine
