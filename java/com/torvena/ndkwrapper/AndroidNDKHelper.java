package com.torvena.ndkwrapper;

import java.util.ArrayList;
import java.util.List;

/**
 * Desktop stand-in of the application's bridge class: keeps every message the game sends, and
 * hands queued replies to the game's native entry point when the engine's thread asks for them
 * (on a device the application posts them to the rendering thread).
 */
public final class AndroidNDKHelper {
    private static final List<String> received = new ArrayList<>();
    private static final List<String> pendingReplies = new ArrayList<>();

    private AndroidNDKHelper() {}

    /** The game's native entry point. */
    public static native void CPPNativeCallHandler(String json);

    /** Called by the game with one compact JSON message. */
    public static void ReceiveCppMessage(String json) {
        synchronized (received) {
            received.add(json);
        }
    }

    public static List<String> receivedMessages() {
        synchronized (received) {
            return new ArrayList<>(received);
        }
    }

    public static void clearReceived() {
        synchronized (received) {
            received.clear();
        }
    }

    /** Queues a reply text for the next delivery. */
    public static void queueReply(String json) {
        synchronized (pendingReplies) {
            pendingReplies.add(json);
        }
    }

    /** Hands every queued reply to the native entry point, on the calling (engine) thread. */
    public static void deliverPending() {
        List<String> batch;
        synchronized (pendingReplies) {
            batch = new ArrayList<>(pendingReplies);
            pendingReplies.clear();
        }
        for (String json : batch) {
            CPPNativeCallHandler(json);
        }
    }
}
