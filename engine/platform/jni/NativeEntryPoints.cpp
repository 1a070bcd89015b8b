// The native methods the application's Java classes call. Each forwards at once to a plain
// function, so everything behind it is tested without a VM too.
#include <jni.h>

#include <string>

#include "engine/platform/jni/JniHelper.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    eng::JniHelper::setJavaVM(vm);
    return JNI_VERSION_1_6;
}

extern "C" JNIEXPORT void JNICALL Java_com_torvena_ndkwrapper_AndroidNDKHelper_CPPNativeCallHandler(JNIEnv* env, jclass,
                                                                                                    jstring text) {
    if (!text) return;
    const jsize length = env->GetStringLength(text);
    std::u16string utf16(static_cast<size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(utf16.data()));
    eng::JniHelper::deliverIncoming(eng::JniHelper::toUtf8(utf16));
}
