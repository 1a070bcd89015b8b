// Native side of the JVM bridge tests: sets up a scene with a registered reply, sends messages,
// runs frames and reports what the reply callback received.
#include <jni.h>
#include <jansson.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/platform/jni/JniHelper.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "src/online/ApplicationCalls.h"
#include "src/online/MyPurchase.h"
#include "src/online/NDKHelper.h"
#include "src/online/OnlineConfig.h"

namespace {

// The newest reply seen by the recorder: calls counts each reply since setUp, while node and value
// are overwritten, so after two replies only the second one's name and JSON remain.
struct Record {
    int calls = 0;
    std::string node;
    std::string value;
};
Record record;
// Running totals of the purchase callback. Neither setUp nor tearDown clears them, so they grow
// over the life of the loaded library, and a test should compare the figures before and after its
// own purchase.
struct Paid {
    int count = 0;
    int coins = 0;
};
Paid paid;
// Held by a counted reference because no parent owns it until addOutsideToScene is called.
eng::RefPtr<eng::Node> outside;  // a node not in the scene

// Copies the UTF-16 units and converts them, since JNI's own UTF calls give modified UTF-8, where
// a character above U+FFFF takes six bytes instead of the standard four. A null string becomes "".
std::string text(JNIEnv* env, jstring s) {
    if (!s) return "";
    const jsize n = env->GetStringLength(s);
    std::u16string utf16(static_cast<size_t>(n), u'\0');
    env->GetStringRegion(s, 0, n, reinterpret_cast<jchar*>(utf16.data()));
    return eng::JniHelper::toUtf8(utf16);
}

// The reverse of text(). The length passed counts UTF-16 units, not characters, so a surrogate
// pair counts as two.
jstring jtext(JNIEnv* env, const std::string& s) {
    const std::u16string utf16 = eng::JniHelper::toUtf16(s);
    return env->NewString(reinterpret_cast<const jchar*>(utf16.data()), static_cast<jsize>(utf16.size()));
}

NDKSelector recorder() {
    return [](eng::Node* node, const eng::Value& value) {
        ++record.calls;
        record.node = node ? node->getName() : "";
        json_t* json = NDKHelper::getJsonFromValue(value);
        // JSON_ENCODE_ANY is needed to dump a bare number or string, and sorted keys keep the text
        // the same whatever order the map iterates in, so tests can compare it literally.
        char* dumped = json ? json_dumps(json, JSON_COMPACT | JSON_ENCODE_ANY | JSON_SORT_KEYS) : nullptr;
        record.value = dumped ? dumped : "empty";
        // json_dumps hands over a malloc'd string, so it is copied into the record and then freed
        // here; free accepts the null of a failed dump.
        std::free(dumped);
        if (json) json_decref(json);
    };
}

}  // namespace

extern "C" {

// The old scene goes first, then the new nodes are built, and old selectors are dropped before
// these are added. Both selectors write to the same record, so the node name tells which target
// replied.
JNIEXPORT void JNICALL Java_BridgeJvmTest_setUp(JNIEnv*, jclass) {
    eng::Director* director = eng::Director::getInstance();
    director->reset();
    eng::Scene* scene = eng::Scene::create();
    director->runWithScene(scene);
    eng::Node* target = eng::Node::create();
    target->setName("target");
    scene->addChild(target);
    outside = eng::Node::create();
    outside->setName("outside");
    NDKHelper::reset();
    NDKHelper::addSelector("Test", "javaReply", recorder(), target);
    NDKHelper::addSelector("Test", "outsideReply", recorder(), outside.get());
    record = Record{};
}

// A coin pack bought as the coin store buys it; what was paid is counted.
JNIEXPORT void JNICALL Java_BridgeJvmTest_buyCoin(JNIEnv*, jclass, jint coins) {
    // The product id is built from the amount: 100 coins ask for "buy100coin".
    MyPurchase::getInstance()->buyCoin(int(coins), "buy" + std::to_string(coins) + "coin",
                                       eng::Director::getInstance()->getRunningScene(),
                                       [](eng::Node*, const eng::Value& params) {
                                           ++paid.count;
                                           paid.coins += params.asValueMap().at(MyPurchase::COIN_NAME).asInt();
                                       });
}

// "count|coins" of the purchases paid so far.
JNIEXPORT jstring JNICALL Java_BridgeJvmTest_paid(JNIEnv* env, jclass) {
    return jtext(env, std::to_string(paid.count) + "|" + std::to_string(paid.coins));
}

JNIEXPORT void JNICALL Java_BridgeJvmTest_loadIAP(JNIEnv* env, jclass, jstring key) {
    // The key is put in the configuration before the plugin load starts, so it is already there
    // for anything the load reads.
    OnlineConfig::get().storePublicKey = text(env, key);
    MyPurchase::getInstance()->loadIAPPlugin();
}

JNIEXPORT void JNICALL Java_BridgeJvmTest_addOutsideToScene(JNIEnv*, jclass) {
    eng::Director::getInstance()->getRunningScene()->addChild(outside.get());
}

JNIEXPORT void JNICALL Java_BridgeJvmTest_runFrames(JNIEnv*, jclass, jint n) {
    // Each frame gets a fixed step of 1/60 s, so 30 frames hand the loop half a second of game
    // time however long they really take.
    for (jint i = 0; i < n; ++i) eng::Director::getInstance()->mainLoop(1.0f / 60.0f);
}

JNIEXPORT jstring JNICALL Java_BridgeJvmTest_lastReply(JNIEnv* env, jclass) {
    // Reads "0||" after setUp until a reply arrives, then for example "1|target|" followed by the
    // JSON.
    return jtext(env, std::to_string(record.calls) + "|" + record.node + "|" + record.value);
}

// Sends a message whose parameters are the JSON text given ("" for none).
JNIEXPORT void JNICALL Java_BridgeJvmTest_send(JNIEnv* env, jclass, jstring name, jstring params) {
    const std::string json = text(env, params);
    eng::Value value;
    if (!json.empty()) {
        json_error_t error;
        // JSON_DECODE_ANY admits a bare value such as 42 at the top level, which jansson otherwise
        // rejects; only objects and arrays pass without it.
        json_t* parsed = json_loads(json.c_str(), JSON_DECODE_ANY, &error);
        value = NDKHelper::getValueFromJson(parsed);
        if (parsed) json_decref(parsed);
    }
    sendMessageWithParams(text(env, name), value);
}

// Sends a map holding every variant kind (float and byte have no JSON form).
JNIEXPORT void JNICALL Java_BridgeJvmTest_sendEveryKind(JNIEnv*, jclass) {
    // The text holds a two-byte and a four-byte UTF-8 sequence; the latter needs a surrogate pair
    // in a Java string, so it exercises the conversion beyond the basic plane.
    eng::ValueMap map{{"int", eng::Value(42)},
                      {"double", eng::Value(0.5)},
                      {"float", eng::Value(1.5f)},
                      {"byte", eng::Value(uint8_t{7})},
                      {"bool", eng::Value(true)},
                      {"text", eng::Value("caf\xC3\xA9 \xF0\x9F\x90\xBE")},
                      {"list", eng::Value(eng::ValueVector{eng::Value(1), eng::Value("two")})},
                      {"empty", eng::Value()}};
    sendMessageWithParams("everyKind", eng::Value(map));
}

JNIEXPORT jstring JNICALL Java_BridgeJvmTest_staticCalls(JNIEnv* env, jclass, jstring package) {
    // One digit per query in the order below, so "0010" means that only the network check was
    // true.
    std::string out;
    out += ApplicationCalls::isFacebookLoggedIn() ? "1" : "0";
    out += ApplicationCalls::isVungleAdsPlayed() ? "1" : "0";
    out += ApplicationCalls::isNetworkAvailable() ? "1" : "0";
    out += ApplicationCalls::isAppInstalled(text(env, package)) ? "1" : "0";
    return jtext(env, out);
}

JNIEXPORT jint JNICALL Java_BridgeJvmTest_redirectStderr(JNIEnv* env, jclass, jstring path) {
    // Flushed first so that text already buffered goes to the old target. The returned descriptor
    // must come back to restoreStderr, which closes it.
    std::fflush(stderr);
    const int saved = dup(2);
    // There is no O_CREAT, so the file must already exist; if it cannot be opened, stderr stays
    // where it was and the saved copy is still returned.
    const int fd = open(text(env, path).c_str(), O_WRONLY | O_TRUNC);
    if (fd >= 0) {
        dup2(fd, 2);
        close(fd);
    }
    return saved;
}

JNIEXPORT void JNICALL Java_BridgeJvmTest_restoreStderr(JNIEnv*, jclass, jint saved) {
    // Flushed while descriptor 2 still points at the file, or the last captured text would land on
    // the restored stderr.
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
}

JNIEXPORT void JNICALL Java_BridgeJvmTest_tearDown(JNIEnv*, jclass) {
    // The selectors are dropped before the nodes they were registered with are released.
    NDKHelper::reset();
    outside = nullptr;
    eng::Director::getInstance()->reset();
}

}  // extern "C"
