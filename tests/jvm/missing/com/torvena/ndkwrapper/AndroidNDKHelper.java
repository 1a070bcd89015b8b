package com.torvena.ndkwrapper;

/** A bridge class without the receiving method: messages from the game must be dropped silently. */
public final class AndroidNDKHelper {
    private AndroidNDKHelper() {}

    public static native void CPPNativeCallHandler(String json);
}
