import com.torvena.lib.KivAdsManager;
import com.torvena.lib.KivFacebook;
import com.torvena.lib.KivUtils;
import com.torvena.ndkwrapper.AndroidNDKHelper;

import java.util.List;

/**
 * The bridge inside a real JVM: the game's native library and the Java stand-in of the
 * application exchange messages through JNI. With the argument "missing" it runs against a
 * stand-in without the receiving method and without the application classes.
 */
public final class BridgeJvmTest {
    static native void setUp();
    static native void tearDown();
    static native void runFrames(int n);
    static native String lastReply();
    static native void send(String name, String paramsJson);
    static native void sendEveryKind();
    static native void addOutsideToScene();
    static native String staticCalls(String packageName);
    static native int redirectStderr(String path);
    static native void restoreStderr(int saved);
    static native void buyCoin(int coins);
    static native String paid();
    static native void loadIAP(String key);

    private static int failures = 0;

    private static void check(boolean ok, String what) {
        if (!ok) {
            failures++;
            System.out.println("FAILED: " + what);
        } else {
            System.out.println("ok: " + what);
        }
    }

    private static void expectEqual(String got, String want, String what) {
        check(got.equals(want), what + " (got " + got + ", want " + want + ")");
    }

    private static String onlyMessage() {
        List<String> got = AndroidNDKHelper.receivedMessages();
        AndroidNDKHelper.clearReceived();
        return got.size() == 1 ? got.get(0) : "messages: " + got;
    }

    private static void outgoingMessages() {
        send("facebookLogout", "");
        expectEqual(onlyMessage(), "{\"calling_method_name\":\"facebookLogout\"}", "no params member without params");
        send("facebookDeleteRequest", "{\"id\":\"7\",\"data\":\"askLive\"}");
        expectEqual(onlyMessage(),
                "{\"calling_method_name\":\"facebookDeleteRequest\",\"calling_method_params\":{\"data\":\"askLive\",\"id\":\"7\"}}",
                "compact message with the right members");
        sendEveryKind();
        expectEqual(onlyMessage(),
                "{\"calling_method_name\":\"everyKind\",\"calling_method_params\":{\"bool\":true,\"double\":0.5,"
                        + "\"int\":42,\"list\":[1,\"two\"],\"text\":\"caf\\u00E9 \\uD83D\\uDC3E\"}}",
                "float, byte and empty left out; non-ASCII escaped");
        send("", "{\"a\":1}");
        check(AndroidNDKHelper.receivedMessages().isEmpty(), "an empty name sends nothing");
    }

    private static void replies() {
        AndroidNDKHelper.queueReply("{\"calling_method_name\":\"javaReply\",\"calling_method_params\":{\"n\":3,\"s\":\"\\u00e9\"}}");
        AndroidNDKHelper.deliverPending();
        expectEqual(lastReply(), "0||", "not delivered inside the entry point");
        runFrames(1);
        expectEqual(lastReply(), "1|target|{\"n\":3,\"s\":\"\u00e9\"}", "delivered on the next frame, bound to its node");

        Object[][] cases = {
            {"{\"calling_method_name\":\"javaReply\",\"calling_method_params\":null}", "2|target|empty", "null params"},
            {"{\"calling_method_name\":\"javaReply\"}", "3|target|empty", "missing params"},
            {"{\"calling_method_name\":\"javaReply\",\"calling_method_params\":[1.5,true]}", "4|target|[1.5,true]", "array params"},
            {"{\"calling_method_name\":\"nobody\",\"calling_method_params\":1}", "4|target|[1.5,true]", "unregistered name dropped"},
            {"[\"javaReply\"]", "4|target|[1.5,true]", "not an object dropped"},
        };
        for (Object[] c : cases) {
            AndroidNDKHelper.CPPNativeCallHandler((String) c[0]);
            runFrames(1);
            expectEqual(lastReply(), (String) c[1], (String) c[2]);
        }

        AndroidNDKHelper.CPPNativeCallHandler("{\"calling_method_name\":\"outsideReply\",\"calling_method_params\":5}");
        runFrames(3);
        expectEqual(lastReply(), "4|target|[1.5,true]", "a node outside the scene waits");
        addOutsideToScene();
        runFrames(1);
        expectEqual(lastReply(), "5|outside|5", "delivered once the node enters the scene");
    }

    private static void invalidJson() throws Exception {
        String err = captureStderr(() -> AndroidNDKHelper.CPPNativeCallHandler("{\n\"calling_method_name\": nope}"));
        runFrames(1);
        check(err.startsWith("error: on line 2: "), "invalid JSON writes its error line: " + err.trim());
        expectEqual(lastReply(), "5|outside|5", "invalid JSON is dropped");
    }

    private static void staticCallsPresent() {
        KivFacebook.loggedIn = true;
        KivAdsManager.videoReady = false;
        KivUtils.networkAvailable = false;
        KivUtils.installed.add("com.example.pets");
        expectEqual(staticCalls("com.example.pets"), "1001", "static calls answer what the application says");
        expectEqual(staticCalls("com.example.other"), "1000", "a package not installed");
    }

    // The native side writes to file descriptor 2 itself: send it to a file meanwhile.
    private static String captureStderr(Runnable body) throws Exception {
        java.io.File file = java.io.File.createTempFile("stderr", ".txt");
        file.deleteOnExit();
        int saved = redirectStderr(file.getAbsolutePath());
        try {
            body.run();
        } finally {
            restoreStderr(saved);
        }
        return new String(java.nio.file.Files.readAllBytes(file.toPath()), "UTF-8");
    }

    private static void payReply(int result) {
        AndroidNDKHelper.queueReply("{\"calling_method_name\":\"onPayResultIAP\",\"calling_method_params\":{\"payResult\":"
                + result + ",\"message\":\"\"}}");
        AndroidNDKHelper.deliverPending();
        runFrames(2);
    }

    private static void purchases() {
        AndroidNDKHelper.clearReceived();
        buyCoin(500);
        expectEqual(onlyMessage(),
                "{\"calling_method_name\":\"payForProductIAP\",\"calling_method_params\":{\"consume\":true,\"extraData\":\"\",\"sku\":\"buy500coin\"}}",
                "the 500 pack's purchase message");
        buyCoin(100);
        check(AndroidNDKHelper.receivedMessages().isEmpty(), "a second press before the reply sends nothing");
        payReply(0);
        expectEqual(paid(), "1|500", "payResult 0 pays the 500 coins");
        payReply(0);
        expectEqual(paid(), "1|500", "a second reply pays nothing");
        buyCoin(100);
        check(onlyMessage().contains("buy100coin"), "the next purchase is sent once the reply came");
        payReply(1);
        expectEqual(paid(), "1|500", "payResult 1 pays nothing");
        buyCoin(250);
        check(onlyMessage().contains("buy250coin"), "and allows the next purchase");
        payReply(0);
        expectEqual(paid(), "2|750", "which is paid");
        loadIAP("");
        check(AndroidNDKHelper.receivedMessages().isEmpty(), "an empty store key sends no loadIAP");
        loadIAP("MIIBIjANBgkq");
        expectEqual(onlyMessage(), "{\"calling_method_name\":\"loadIAP\",\"calling_method_params\":{\"googlePlayAppKey\":\"MIIBIjANBgkq\"}}",
                "the store key's message");
    }

    public static void main(String[] args) throws Exception {
        System.loadLibrary("bridge_jvm_test");
        boolean missing = args.length > 0 && args[0].equals("missing");
        setUp();
        if (missing) {
            send("facebookLogout", "");
            check(true, "a missing receiving method drops the message without an exception");
            expectEqual(staticCalls("com.example.pets"), "0110", "missing static methods give their fallbacks");
        } else {
            outgoingMessages();
            replies();
            invalidJson();
            staticCallsPresent();
            purchases();
        }
        tearDown();
        if (failures > 0) {
            System.out.println(failures + " check(s) failed");
            System.exit(1);
        }
        System.out.println("all checks passed");
    }
}
