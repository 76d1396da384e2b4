// The Java side of the host: the native methods of com.tarnvel.plumtwist's
// jniHelper, and the game's calls into the static methods of AppActivity.
//
// The virtual machine comes with JNI_OnLoad; the host class is resolved
// there, once, and kept as a global reference: a native thread's FindClass
// would search the system class loader and miss the application's classes.
// Every answer is queued to the engine's main thread (HostCalls.h); nothing
// here touches the game directly.
#include <jni.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/HostCalls.h"
#include "bridge/Utf16.h"
#include "platform/Host.h"
#include "platform/Log.h"

namespace {

constexpr char kHostClass[] = "com/tarnvel/plumtwist/AppActivity";

JavaVM* g_vm = nullptr;
jclass g_hostClass = nullptr;  // global reference

// Clears a pending Java exception, logging what it was; a pending exception
// left behind would make the next JNI call undefined.
void clearException(JNIEnv* env, const char* during) {
    if (!env->ExceptionCheck()) return;
    jthrowable t = env->ExceptionOccurred();
    env->ExceptionClear();
    std::string what = "(unknown)";
    if (t) {
        jclass objectClass = env->FindClass("java/lang/Object");
        jmethodID toString =
            objectClass ? env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;") : nullptr;
        jstring text = toString ? static_cast<jstring>(env->CallObjectMethod(t, toString)) : nullptr;
        if (env->ExceptionCheck()) env->ExceptionClear();
        if (text) {
            if (const char* utf = env->GetStringUTFChars(text, nullptr)) {
                what = utf;
                env->ReleaseStringUTFChars(text, utf);
            }
            env->DeleteLocalRef(text);
        }
        if (objectClass) env->DeleteLocalRef(objectClass);
        env->DeleteLocalRef(t);
    }
    if (env->ExceptionCheck()) env->ExceptionClear();
    eng::log("bridge: Java exception in %s cleared: %s", during, what.c_str());
}

// A Java string as UTF-8; false (logged) for null or text the game refuses.
bool toUtf8(JNIEnv* env, jstring text, const char* entry, std::string& out) {
    if (!text) {
        eng::log("bridge: %s with a null string; ignored", entry);
        return false;
    }
    const jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (!chars) {
        clearException(env, entry);
        eng::log("bridge: %s: the string cannot be read; ignored", entry);
        return false;
    }
    const bool ok = bridge::utf16ToUtf8(reinterpret_cast<const char16_t*>(chars), std::size_t(length), out);
    env->ReleaseStringChars(text, chars);
    if (!ok) eng::log("bridge: %s with an invalid string (NUL or unpaired surrogate); ignored", entry);
    return ok;
}

// The calling thread's environment, attaching it to the VM when needed.
class ThreadEnv {
public:
    ThreadEnv() {
        if (!g_vm) return;
        void* env = nullptr;
        const jint rc = g_vm->GetEnv(&env, JNI_VERSION_1_6);
        if (rc == JNI_OK) {
            env_ = static_cast<JNIEnv*>(env);
        } else if (rc == JNI_EDETACHED) {
            // Android's jni.h takes a JNIEnv**, the JDK's a void**. The desktop
            // build also compiles the Android side against Debian's copy of
            // Android's jni.h (PT_JNI_ANDROID), so a JVM test runs it.
#if defined(__ANDROID__) || defined(PT_JNI_ANDROID)
            if (g_vm->AttachCurrentThread(&env_, nullptr) != JNI_OK) env_ = nullptr;
#else
            if (g_vm->AttachCurrentThread(&env, nullptr) == JNI_OK) env_ = static_cast<JNIEnv*>(env);
#endif
            attached_ = env_ != nullptr;
            if (!attached_) eng::log("bridge: this thread cannot be attached to the Java VM");
        }
    }
    ~ThreadEnv() {
        if (attached_) g_vm->DetachCurrentThread();
    }
    ThreadEnv(const ThreadEnv&) = delete;
    ThreadEnv& operator=(const ThreadEnv&) = delete;
    JNIEnv* get() const {
        return env_;
    }

private:
    JNIEnv* env_ = nullptr;
    bool attached_ = false;
};

class JniHost : public eng::HostBridge {
public:
    bool callStaticVoidMethod(const std::string& classPath, const std::string& method,
                              const std::string& signature, const std::string& arg) override {
        if (classPath != kHostClass || !g_hostClass) return false;
        const bool takesText = signature == "(Ljava/lang/String;)V";
        if (!takesText && signature != "()V") {
            eng::log("bridge: %s %s: only ()V and (Ljava/lang/String;)V are called", method.c_str(),
                     signature.c_str());
            return false;
        }
        ThreadEnv threadEnv;
        JNIEnv* env = threadEnv.get();
        if (!env) return false;
        jmethodID id = env->GetStaticMethodID(g_hostClass, method.c_str(), signature.c_str());
        if (!id) {
            clearException(env, method.c_str());  // NoSuchMethodError
            return false;
        }
        if (takesText) {
            jstring text = env->NewStringUTF(arg.c_str());
            if (!text) {
                clearException(env, method.c_str());
                return false;
            }
            env->CallStaticVoidMethod(g_hostClass, id, text);
            env->DeleteLocalRef(text);
        } else {
            env->CallStaticVoidMethod(g_hostClass, id);
        }
        clearException(env, method.c_str());
        return true;
    }
};

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    g_vm = vm;
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    if (jclass local = env->FindClass(kHostClass)) {
        g_hostClass = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
    } else {
        clearException(env, "JNI_OnLoad");
        eng::log("bridge: no host class %s; calls into the host are skipped", kHostClass);
    }
    eng::setHostBridge(std::make_unique<JniHost>());
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (g_hostClass && vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK)
        env->DeleteGlobalRef(g_hostClass);
    g_hostClass = nullptr;
    g_vm = nullptr;
}

JNIEXPORT void JNICALL Java_com_tarnvel_plumtwist_jniHelper_SendVersion(JNIEnv* env, jclass, jint code,
                                                                        jstring text) {
    std::string t;
    if (toUtf8(env, text, "SendVersion", t)) bridge::postSendVersion(code, std::move(t));
}

JNIEXPORT void JNICALL Java_com_tarnvel_plumtwist_jniHelper_SendVersionResource(JNIEnv* env, jclass,
                                                                                jstring path) {
    std::string p;
    if (toUtf8(env, path, "SendVersionResource", p)) bridge::postSendVersionResource(std::move(p));
}

JNIEXPORT void JNICALL Java_com_tarnvel_plumtwist_jniHelper_SendInfoPur(JNIEnv* env, jclass, jstring code) {
    std::string c;
    if (toUtf8(env, code, "SendInfoPur", c)) bridge::postSendInfoPur(std::move(c));
}

JNIEXPORT void JNICALL Java_com_tarnvel_plumtwist_jniHelper_SendNet(JNIEnv* env, jclass, jstring time) {
    std::string t;
    if (toUtf8(env, time, "SendNet", t)) bridge::postSendNet(std::move(t));
}

}  // extern "C"
