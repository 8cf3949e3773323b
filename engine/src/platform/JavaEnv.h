#pragma once
// The Java interop's private helpers over JNI: the current thread's environment (attached on
// first use, detached when the thread ends), local frames, pending exceptions turned into
// JavaError, and cached classes.

#include <jni.h>

#include <string>

namespace engine::java {

// Whether the process is exiting (no callback may reach C++ objects any more).
bool Exiting();
// The calling thread's environment; raises JavaError when no virtual machine runs.
JNIEnv* Env();
// Raises JavaError with the pending exception's text (`what` names the step), clearing it.
void Check(JNIEnv* env, const std::string& what);
std::string Text(JNIEnv* env, jstring text);
jstring NewText(JNIEnv* env, const std::string& text);
// "java.lang.String" -> "java/lang/String".
std::string SlashName(const std::string& className);
// A global reference to the class, cached for the run; raises JavaError when it is missing.
jclass Class(JNIEnv* env, const std::string& className);

// Releases every local reference made inside it, so long-running native threads and loops
// never fill the local reference table.
class LocalFrame {
public:
    explicit LocalFrame(JNIEnv* env, jint capacity = 16);
    ~LocalFrame();
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;

private:
    JNIEnv* m_env;
};

}  // namespace engine::java
