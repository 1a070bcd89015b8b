/*
 * Carries calls and text between native code and Java. An outgoing call takes the thread's
 * environment, looks up the class and static method, converts its text argument to UTF-16, and
 * clears an exception the method threw, so failure reaches the caller as false or nullopt.
 * Incoming text goes to one replaceable handler. The VM pointer must be stored first, because
 * until then outgoing calls give up at once.
 */
#include "engine/platform/jni/JniHelper.h"

#include <jni.h>

#include "engine/base/Log.h"

namespace eng {

namespace {

JavaVM* javaVM = nullptr;

// A function-local static: the handler is set from another file's static initialiser.
JniHelper::IncomingHandler& incomingHandler() {
    static JniHelper::IncomingHandler handler;
    return handler;
}

// The calling thread's environment, attaching it to the VM when it is not yet.
JNIEnv* environment() {
    if (!javaVM) return nullptr;
    void* env = nullptr;
    if (javaVM->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK) return static_cast<JNIEnv*>(env);
    if (javaVM->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
    return static_cast<JNIEnv*>(env);
}

// Clears a pending Java exception; true when there was one.
bool cleared(JNIEnv* env) {
    // JNI allows few calls while an exception is pending, so this has to run after a lookup or
    // call that may throw and before the next ordinary JNI call.
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// Passes an explicit length in UTF-16 units, so a zero character inside the text does not cut it
// short. The result is a local reference that the caller deletes.
jstring newString(JNIEnv* env, const std::string& text) {
    const std::u16string utf16 = JniHelper::toUtf16(text);
    return env->NewString(reinterpret_cast<const jchar*>(utf16.data()), static_cast<jsize>(utf16.size()));
}

// The class and static method, or nulls (with any exception cleared).
bool lookUp(JNIEnv* env, const char* className, const char* method, const char* signature, jclass& cls, jmethodID& id) {
    cls = env->FindClass(className);
    if (!cls || cleared(env)) {
        cleared(env);
        return false;
    }
    id = env->GetStaticMethodID(cls, method, signature);
    if (!id || cleared(env)) {
        cleared(env);
        // The class reference is handed over only on success; on this path it is released here, so
        // callers that get false have nothing to free.
        env->DeleteLocalRef(cls);
        return false;
    }
    return true;
}

}  // namespace

void JniHelper::setJavaVM(void* vm) { javaVM = static_cast<JavaVM*>(vm); }
bool JniHelper::hasJavaVM() { return javaVM != nullptr; }

bool JniHelper::callStaticVoidString(const char* className, const char* method, const std::string& argument) {
    JNIEnv* env = environment();
    if (!env) return false;
    jclass cls;
    jmethodID id;
    if (!lookUp(env, className, method, "(Ljava/lang/String;)V", cls, id)) return false;
    jstring text = newString(env, argument);
    env->CallStaticVoidMethod(cls, id, text);
    const bool threw = cleared(env);
    // References are deleted by hand because a native thread that stays attached has no return to
    // Java that would free them, and they would pile up call after call.
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(cls);
    if (threw) logWarning("%s.%s threw; message dropped", className, method);
    return !threw;
}

std::optional<bool> JniHelper::callStaticBoolean(const char* className, const char* method,
                                                 const std::optional<std::string>& argument) {
    JNIEnv* env = environment();
    if (!env) return std::nullopt;
    jclass cls;
    jmethodID id;
    // An empty string still counts as an argument and selects the String signature; only nullopt
    // selects the one without parameters.
    if (!lookUp(env, className, method, argument ? "(Ljava/lang/String;)Z" : "()Z", cls, id)) return std::nullopt;
    jboolean result = JNI_FALSE;
    if (argument) {
        jstring text = newString(env, *argument);
        result = env->CallStaticBooleanMethod(cls, id, text);
        env->DeleteLocalRef(text);
    } else {
        result = env->CallStaticBooleanMethod(cls, id);
    }
    // After a throw the returned value means nothing, so this check decides between nullopt and
    // the result.
    const bool threw = cleared(env);
    env->DeleteLocalRef(cls);
    if (threw) return std::nullopt;
    return result == JNI_TRUE;
}

void JniHelper::setIncomingHandler(IncomingHandler handler) { incomingHandler() = std::move(handler); }

void JniHelper::deliverIncoming(const std::string& text) {
    // Calling an empty std::function would throw, so text that arrives while no handler is set is
    // dropped.
    if (incomingHandler()) incomingHandler()(text);
}

std::u16string JniHelper::toUtf16(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        unsigned c = s[i];
        // Stays U+FFFD with a length of one unless a branch below matches, so a stray or cut-off
        // sequence is replaced byte by byte.
        unsigned code = 0xFFFD;
        size_t len = 1;
        if (c < 0x80) {
            code = c;
        } else if ((c >> 5) == 0x6 && i + 1 < n && (s[i + 1] >> 6) == 0x2) {
            code = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F);
            len = 2;
            // Overlong forms are refused: C0 80 would decode to 0, which needs one byte. The pair
            // is still consumed whole, giving a single U+FFFD.
            if (code < 0x80) code = 0xFFFD;
        } else if ((c >> 4) == 0xE && i + 2 < n && (s[i + 1] >> 6) == 0x2 && (s[i + 2] >> 6) == 0x2) {
            code = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
            len = 3;
            if (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
        } else if ((c >> 3) == 0x1E && i + 3 < n && (s[i + 1] >> 6) == 0x2 && (s[i + 2] >> 6) == 0x2 &&
                   (s[i + 3] >> 6) == 0x2) {
            code = ((c & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F);
            len = 4;
            if (code < 0x10000 || code > 0x10FFFF) code = 0xFFFD;
        }
        if (code >= 0x10000) {
            // For example, U+1F600 leaves 0xF600, whose top ten bits 0x3D give 0xD83D and whose
            // low ten bits 0x200 give 0xDE00.
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
        i += len;
    }
    return out;
}

std::string JniHelper::toUtf8(const std::u16string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned code = text[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // The reverse of the split in toUtf16(): 0xD83D and 0xDE00 give 0x10000 + 0xF400 +
            // 0x200 = 0x1F600. The extra increment skips the second half of the pair.
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = 0xFFFD;
        }
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return out;
}

}  // namespace eng
