// The embedded virtual machine: loading the library, creating the machine once, attaching
// threads, and the helpers of JavaEnv.h.

#include "engine/JavaVm.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>

#include "JavaEnv.h"
#include "engine/JavaError.h"
#include "engine/Log.h"

#ifndef BOXPAINT_LIBJVM
#define BOXPAINT_LIBJVM "libjvm.so"
#endif

namespace engine {

namespace java {
void RegisterProxySupport(JNIEnv* env);
}

namespace {

std::mutex g_startLock;
JavaVM* g_vm = nullptr;
// Set as the process exits: Java threads live on while the C++ side is torn down, and their
// callbacks must no longer reach it.
std::atomic<bool> g_exiting{false};

// Detaches the thread at its end if the interop attached it.
struct ThreadAttachment {
    bool attached = false;
    ~ThreadAttachment() {
        if (attached && g_vm) g_vm->DetachCurrentThread();
    }
};
thread_local ThreadAttachment t_attachment;

// The caches are never destroyed: Java threads may still use them while the process exits.
std::mutex g_classLock;
std::map<std::string, jclass>& Classes() {
    static auto* classes = new std::map<std::string, jclass>();
    return *classes;
}

}  // namespace

std::filesystem::path JavaVm::DefaultLibrary() {
    if (const char* home = std::getenv("JAVA_HOME"); home && *home)
        return std::filesystem::path(home) / "lib" / "server" / "libjvm.so";
    return BOXPAINT_LIBJVM;
}

bool JavaVm::Running() {
    std::lock_guard lock(g_startLock);
    return g_vm != nullptr;
}

void JavaVm::Start(const JavaVmOptions& options) {
    std::lock_guard lock(g_startLock);
    if (g_vm) return;
    const std::filesystem::path library = options.library.empty() ? DefaultLibrary() : options.library;
    // The library stays loaded for the rest of the process once a machine runs in it.
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        const std::string text = reason ? reason : "unknown error";
        dlerror();  // frees the message
        throw JavaError("cannot load the Java virtual machine " + library.string() + ": " + text);
    }
    using CreateFn = jint (*)(JavaVM**, void**, void*);
    using CreatedFn = jint (*)(JavaVM**, jsize, jsize*);
    auto create = reinterpret_cast<CreateFn>(dlsym(handle, "JNI_CreateJavaVM"));
    auto created = reinterpret_cast<CreatedFn>(dlsym(handle, "JNI_GetCreatedJavaVMs"));
    if (!create || !created) {
        dlclose(handle);
        throw JavaError(library.string() + " is not a Java virtual machine library (no JNI_CreateJavaVM)");
    }
    JavaVM* existing = nullptr;
    jsize count = 0;
    if (created(&existing, 1, &count) == JNI_OK && count > 0) {
        // Made by someone else in this process: use it.
        g_vm = existing;
    } else {
        std::string classPath;
        for (const auto& entry : options.classPath) {
            if (!classPath.empty()) classPath += ':';
            classPath += entry.string();
        }
        std::vector<std::string> texts = {"-Djava.class.path=" + classPath,
                                          // The process keeps its own signal handling (quit on SIGTERM and SIGINT).
                                          "-Xrs", "-Xss1m", "-Xmx128m", "-XX:+UseSerialGC", "-XX:TieredStopAtLevel=1"};
        texts.insert(texts.end(), options.extra.begin(), options.extra.end());
        std::vector<JavaVMOption> vmOptions;
        for (std::string& text : texts) vmOptions.push_back(JavaVMOption{text.data(), nullptr});
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_10;
        args.nOptions = static_cast<jint>(vmOptions.size());
        args.options = vmOptions.data();
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* vm = nullptr;
        void* env = nullptr;
        const jint status = create(&vm, &env, &args);
        if (status != JNI_OK) {
            // A machine that failed to start cannot be made again in this process; the library stays.
            throw JavaError("the Java virtual machine did not start (JNI_CreateJavaVM answered " +
                            std::to_string(status) + ")");
        }
        g_vm = vm;
    }
    try {
        java::RegisterProxySupport(java::Env());
    } catch (const JavaError&) {
        g_vm = nullptr;
        throw;
    }
    std::atexit([] { g_exiting = true; });
    Log::Info("Java virtual machine started from ", library.string());
}

namespace java {

bool Exiting() { return g_exiting.load(); }

JNIEnv* Env() {
    JavaVM* vm = g_vm;
    if (!vm) throw JavaError("no Java virtual machine runs");
    void* env = nullptr;
    const jint status = vm->GetEnv(&env, JNI_VERSION_10);
    if (status == JNI_OK) return static_cast<JNIEnv*>(env);
    if (status != JNI_EDETACHED) throw JavaError("no Java environment for this thread");
    JavaVMAttachArgs args{JNI_VERSION_10, nullptr, nullptr};
    if (vm->AttachCurrentThread(&env, &args) != JNI_OK) throw JavaError("cannot attach the thread to Java");
    t_attachment.attached = true;
    return static_cast<JNIEnv*>(env);
}

void Check(JNIEnv* env, const std::string& what) {
    if (!env->ExceptionCheck()) return;
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    std::string text = "a Java exception";
    jclass objectClass = env->FindClass("java/lang/Object");
    jmethodID toString = objectClass ? env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;") : nullptr;
    if (toString) {
        auto message = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        if (env->ExceptionCheck()) env->ExceptionClear();
        else if (message) text = Text(env, message);
        if (message) env->DeleteLocalRef(message);
    }
    if (objectClass) env->DeleteLocalRef(objectClass);
    env->DeleteLocalRef(thrown);
    throw JavaError(what + ": " + text);
}

std::string Text(JNIEnv* env, jstring text) {
    if (!text) return {};
    // Java's own UTF-8 (modified only for U+0000 and characters beyond the BMP); read through
    // String.getBytes("UTF-8") to get standard UTF-8 for every text.
    static jmethodID getBytes = nullptr;
    if (!getBytes) {
        jclass stringClass = Class(env, "java.lang.String");
        getBytes = env->GetMethodID(stringClass, "getBytes", "(Ljava/lang/String;)[B");
        Check(env, "String.getBytes");
    }
    jstring charset = env->NewStringUTF("UTF-8");
    auto bytes = static_cast<jbyteArray>(env->CallObjectMethod(text, getBytes, charset));
    env->DeleteLocalRef(charset);
    Check(env, "String.getBytes");
    const jsize length = env->GetArrayLength(bytes);
    std::string result(static_cast<std::size_t>(length), '\0');
    env->GetByteArrayRegion(bytes, 0, length, reinterpret_cast<jbyte*>(result.data()));
    env->DeleteLocalRef(bytes);
    return result;
}

jstring NewText(JNIEnv* env, const std::string& text) {
    // new String(bytes, "UTF-8"): standard UTF-8 in, whatever the text holds.
    static jmethodID init = nullptr;
    jclass stringClass = Class(env, "java.lang.String");
    if (!init) {
        init = env->GetMethodID(stringClass, "<init>", "([BLjava/lang/String;)V");
        Check(env, "new String");
    }
    jbyteArray bytes = env->NewByteArray(static_cast<jsize>(text.size()));
    Check(env, "new byte[]");
    env->SetByteArrayRegion(bytes, 0, static_cast<jsize>(text.size()), reinterpret_cast<const jbyte*>(text.data()));
    jstring charset = env->NewStringUTF("UTF-8");
    auto result = static_cast<jstring>(env->NewObject(stringClass, init, bytes, charset));
    env->DeleteLocalRef(charset);
    env->DeleteLocalRef(bytes);
    Check(env, "new String");
    return result;
}

std::string SlashName(const std::string& className) {
    std::string name = className;
    for (char& c : name)
        if (c == '.') c = '/';
    return name;
}

jclass Class(JNIEnv* env, const std::string& className) {
    const std::string name = SlashName(className);
    {
        std::lock_guard lock(g_classLock);
        if (auto it = Classes().find(name); it != Classes().end()) return it->second;
    }
    jclass local = env->FindClass(name.c_str());
    Check(env, "class " + className);
    if (!local) throw JavaError("class " + className + " not found");
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    std::lock_guard lock(g_classLock);
    auto [it, added] = Classes().emplace(name, global);
    if (!added) env->DeleteGlobalRef(global);
    return it->second;
}

LocalFrame::LocalFrame(JNIEnv* env, jint capacity) : m_env(env) {
    if (env->PushLocalFrame(capacity) != 0) {
        env->ExceptionClear();
        throw JavaError("out of Java local references");
    }
}

LocalFrame::~LocalFrame() { m_env->PopLocalFrame(nullptr); }

}  // namespace java

}  // namespace engine
