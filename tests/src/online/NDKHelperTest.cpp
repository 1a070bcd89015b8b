/*
 * Exercises the JSON message bridge between the game and its host application in both directions.
 * Outgoing calls turn an eng::Value into JSON and are checked on the texts the desktop application
 * received. Incoming texts are parsed, matched by method name against the registered selectors,
 * and delivered to the callback on a later frame, once its target node is running. A typical test
 * registers a recorder, feeds in a message, runs frames and then looks at what was recorded. Each
 * test relies on the fixture to hand it an empty registry.
 */
#include <gtest/gtest.h>
#include <jansson.h>

#include <cstdlib>
#include <string>

#include "OnlineFixture.h"
#include "engine/scene/Node.h"
#include "src/online/CallFuncNV.h"
#include "src/online/NDKHelper.h"
#include "support/LogCapture.h"

namespace {

struct Received {
    int calls = 0;
    eng::Node* node = nullptr;
    eng::Value value;
};

// The callback keeps a reference to the Received, so that object must outlive any reply that can
// still run.
NDKSelector recorder(Received& into) {
    return [&into](eng::Node* node, const eng::Value& value) {
        ++into.calls;
        into.node = node;
        into.value = value;
    };
}

// The params are pasted in as they are, so the caller passes finished JSON: 1 for a number, but a
// text needs its own quotes.
std::string message(const std::string& name, const std::string& paramsJson) {
    return "{\"calling_method_name\":\"" + name + "\",\"calling_method_params\":" + paramsJson + "}";
}

class Bridge : public OnlineFixture {};

TEST_F(Bridge, ValuesBecomeJsonAsTabled) {
    struct Case {
        eng::Value value;
        std::string json;  // "" = left out
    };
    // A float, a byte, a null and an int-keyed map have no JSON form, while a double does. Inside
    // a container such an element is dropped rather than written as null, so [1, 1.5f, "a"]
    // becomes [1,"a"] and "a" moves from index 2 to index 1.
    const Case cases[] = {
        {eng::Value(true), "true"},
        {eng::Value(-7), "-7"},
        {eng::Value(2.5), "2.5"},
        {eng::Value("h\xC3\xA9"), "\"h\\u00E9\""},
        {eng::Value(eng::ValueVector{eng::Value(1), eng::Value(1.5f), eng::Value("a")}), "[1,\"a\"]"},
        {eng::Value(eng::ValueMap{{"b", eng::Value(false)}, {"f", eng::Value(1.5f)}, {"n", eng::Value()}}), "{\"b\":false}"},
        {eng::Value(1.5f), ""},
        {eng::Value(uint8_t{3}), ""},
        {eng::Value(), ""},
        {eng::Value(eng::ValueMapIntKey{{1, eng::Value(1)}}), ""},
    };
    for (const Case& c : cases) {
        json_t* json = NDKHelper::getJsonFromValue(c.value);
        if (c.json.empty()) {
            EXPECT_EQ(json, nullptr) << c.json;
            continue;
        }
        ASSERT_NE(json, nullptr) << c.json;
        // JSON_ENCODE_ANY is needed because several cases are bare scalars, which jansson
        // otherwise refuses to dump at the top level. The text is allocated for the caller and has
        // to be freed, apart from the reference dropped below.
        char* text = json_dumps(json, JSON_COMPACT | JSON_ENSURE_ASCII | JSON_ENCODE_ANY);
        EXPECT_EQ(std::string(text), c.json);
        std::free(text);
        json_decref(json);
    }
}

TEST_F(Bridge, JsonBecomesValuesAsTabled) {
    json_error_t error;
    json_t* json = json_loads(R"({"o":{"a":[1,2.5,"s",true,false,null]},"big":4294967297})", 0, &error);
    ASSERT_NE(json, nullptr);
    const eng::Value value = NDKHelper::getValueFromJson(json);
    // The JSON tree is released before the value is read, so the conversion must have copied its
    // strings and containers.
    json_decref(json);
    ASSERT_EQ(value.getType(), eng::Value::Type::MAP);
    const eng::ValueVector& a = value.asValueMap().at("o").asValueMap().at("a").asValueVector();
    ASSERT_EQ(a.size(), 6u);
    EXPECT_EQ(a[0].getType(), eng::Value::Type::INTEGER);
    EXPECT_EQ(a[1].getType(), eng::Value::Type::DOUBLE);
    EXPECT_EQ(a[2].asString(), "s");
    EXPECT_EQ(a[3].getType(), eng::Value::Type::BOOLEAN);
    EXPECT_FALSE(a[4].asBool());
    EXPECT_TRUE(a[5].isNull());
    // 4294967297 is 2^32 + 1, so the low 32 bits leave 1.
    EXPECT_EQ(value.asValueMap().at("big").asInt(), 1);  // kept to 32 bits
    EXPECT_TRUE(NDKHelper::getValueFromJson(nullptr).isNull());
}

// An empty name sends nothing, and a null value leaves out the params key altogether. In the map
// the float "f" is dropped, the double "d" stays, and the keys come out sorted although "title"
// was given first.
TEST_F(Bridge, OutgoingMessagesAreCompactAsciiWithOptionalParams) {
    sendMessageWithParams("", eng::Value(1));
    EXPECT_TRUE(app().receivedMessages().empty());
    sendMessageWithParams("facebookLogout", eng::Value());
    sendMessageWithParams("rateAlert", eng::Value(eng::ValueMap{{"title", "Caf\xC3\xA9 time"}, {"f", 0.5f}, {"d", 0.25}}));
    ASSERT_EQ(app().receivedMessages().size(), 2u);
    EXPECT_EQ(app().receivedMessages()[0], R"({"calling_method_name":"facebookLogout"})");
    EXPECT_EQ(app().receivedMessages()[1],
              R"({"calling_method_name":"rateAlert","calling_method_params":{"d":0.25,"title":"Caf\u00E9 time"}})");
}

TEST_F(Bridge, ReplyReachesItsCallbackOnTheNextFrameBoundToItsNode) {
    Received got;
    eng::Node* node = eng::Node::create();
    scene()->addChild(node);
    NDKHelper::addSelector("G", "reply", recorder(got), node);
    NDKHelper::handleIncomingText(message("reply", R"({"k":[1,"x"]})"));
    EXPECT_EQ(got.calls, 0);  // not inside the entry point
    frames(1);
    ASSERT_EQ(got.calls, 1);
    EXPECT_EQ(got.node, node);
    EXPECT_EQ(got.value.asValueMap().at("k").asValueVector()[1].asString(), "x");
    EXPECT_EQ(NDKHelper::getSelectorList().size(), 1u);  // the entry stays
}

TEST_F(Bridge, NullOrMissingParamsGiveTheEmptyValue) {
    for (const std::string& text : {message("r", "null"), std::string(R"({"calling_method_name":"r"})")}) {
        Received got;
        // Starts from 5, so a null afterwards proves that the callback overwrote it.
        got.value = eng::Value(5);
        // The second pass uses the same group and name and so replaces the first entry, whose
        // recorder refers to a Received that no longer exists.
        NDKHelper::addSelector("G", "r", recorder(got), scene());
        NDKHelper::handleIncomingText(text);
        frames(1);
        EXPECT_EQ(got.calls, 1) << text;
        EXPECT_TRUE(got.value.isNull()) << text;
    }
}

TEST_F(Bridge, RegistryEdgeCases) {
    Received first, second, third;
    // Same group and name twice: one entry, the newer.
    NDKHelper::addSelector("A", "r", recorder(first), scene());
    NDKHelper::addSelector("A", "r", recorder(second), scene());
    ASSERT_EQ(NDKHelper::getSelectorList().size(), 1u);
    NDKHelper::handleIncomingText(message("r", "1"));
    frames(1);
    EXPECT_EQ(first.calls, 0);
    EXPECT_EQ(second.calls, 1);
    // Same name in another group, later in the list: the first in list order gets the reply.
    NDKHelper::addSelector("B", "r", recorder(third), scene());
    // A message carries a name but no group, so the lookup stops at the first entry called "r",
    // the one in group A.
    NDKHelper::handleIncomingText(message("r", "2"));
    frames(1);
    EXPECT_EQ(second.calls, 2);
    EXPECT_EQ(third.calls, 0);
}

// Removing "a" from a, b, c, d puts "d" in its place, giving d, b, c. Order matters to callers:
// with equal names in two groups, a removal can change which entry gets the reply.
TEST_F(Bridge, RemovalMovesTheLastEntryIntoTheGap) {
    for (const char* name : {"a", "b", "c", "d"}) NDKHelper::addSelector("G", name, nullptr, scene());
    NDKHelper::removeSelectorInGroup("G", "a");
    std::string order;
    for (const auto& entry : NDKHelper::getSelectorList()) order += entry.getName();
    EXPECT_EQ(order, "dbc");
}

// When the last entry fills the gap, the same slot has to be looked at again. In KXKXK the first K
// is replaced by the last K, and a loop that moved straight on would leave it behind.
TEST_F(Bridge, RemovingAGroupRemovesAdjacentAndTrailingEntries) {
    struct Case {
        std::string groups;  // one letter per entry
        std::string left;
    };
    const Case cases[] = {{"XKKX", "XX"}, {"XXKK", "XX"}, {"KKKK", ""}, {"KXKXK", "XX"}, {"XKXK", "XX"}};
    for (const Case& c : cases) {
        NDKHelper::reset();
        // Each entry gets its own name, since equal group and name would replace the earlier entry
        // instead of adding one.
        for (size_t i = 0; i < c.groups.size(); ++i)
            NDKHelper::addSelector(std::string(1, c.groups[i]), "n" + std::to_string(i), nullptr, scene());
        NDKHelper::removeSelectorsInGroup("K");
        std::string left;
        for (const auto& entry : NDKHelper::getSelectorList()) left += entry.getGroup();
        EXPECT_EQ(left, c.left) << c.groups;
    }
}

TEST_F(Bridge, ReplyToANodeOutsideTheSceneWaitsUntilItEnters) {
    Received got;
    // The RefPtr keeps the node alive while no scene holds it.
    eng::RefPtr<eng::Node> node(eng::Node::create());
    NDKHelper::addSelector("G", "r", recorder(got), node.get());
    NDKHelper::handleIncomingText(message("r", "3"));
    frames(3);
    EXPECT_EQ(got.calls, 0);
    scene()->addChild(node.get());
    frames(1);
    EXPECT_EQ(got.calls, 1);
    EXPECT_EQ(got.value.asInt(), 3);
}

TEST_F(Bridge, ARegisteredTargetIsHeldSoAReplyNeverReachesFreedMemory) {
    Received got;
    // Only a raw pointer: it must not be used after the reset() below, which lets go of the
    // registry's reference.
    eng::Node* node = eng::Node::create();
    scene()->addChild(node);
    NDKHelper::addSelector("G", "r", recorder(got), node);
    node->removeFromParent();  // the scene's reference goes; the registry's stays
    frames(1);
    NDKHelper::handleIncomingText(message("r", "1"));
    frames(2);
    EXPECT_EQ(got.calls, 0);  // not running: waits
    NDKHelper::reset();       // frees the node, with its pending action
    frames(1);
    EXPECT_EQ(got.calls, 0);
}

// Three ways to lose a reply: no callback, no target, no entry of that name. Only the second could
// raise the count; for the other two the point is that the call returns normally.
TEST_F(Bridge, EntriesWithoutSelectorOrTargetDropTheReply) {
    NDKHelper::addSelector("G", "nosel", nullptr, scene());
    Received got;
    NDKHelper::addSelector("G", "notarget", recorder(got), nullptr);
    NDKHelper::handleIncomingText(message("nosel", "1"));
    NDKHelper::handleIncomingText(message("notarget", "1"));
    NDKHelper::handleIncomingText(message("unknown", "1"));
    frames(1);
    EXPECT_EQ(got.calls, 0);
}

TEST_F(Bridge, BadIncomingTextsAreReportedAndDropped) {
    struct Case {
        std::string text;
        // True demands an error line on stderr; false means that the output is not checked.
        bool stderrLine;
    };
    // Some texts are broken or one byte over the size limit. Others are well-formed but have no
    // object at the root or no string as the name, and the last nests its params 200 arrays deep.
    // None may reach the callback.
    const Case cases[] = {
        {"not json", true},
        {"{\"calling_method_name\":\"r\"", true},
        {"[1,2]", false},
        {"\"r\"", false},
        {R"({"calling_method_name":5,"calling_method_params":1})", false},
        {R"({"calling_method_params":1})", false},
        {std::string(NDKHelper::kMaxMessageBytes + 1, ' '), true},
        {"{\"calling_method_name\":\"r\",\"calling_method_params\":" + std::string(200, '[') + std::string(200, ']') + "}", false},
    };
    Received got;
    NDKHelper::addSelector("G", "r", recorder(got), scene());
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        NDKHelper::handleIncomingText(c.text);
        const std::string err = testing::internal::GetCapturedStderr();
        frames(1);
        EXPECT_EQ(got.calls, 0) << c.text.substr(0, 40);
        if (c.stderrLine) {
            // rfind with position 0 can match only at the start, so this is a prefix test.
            EXPECT_EQ(err.rfind("error: on line ", 0), 0u) << err;
        }
    }
    testing::internal::CaptureStderr();
    NDKHelper::handleIncomingText("{\n\"calling_method_name\": oops}");
    EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("error: on line 2: ", 0), 0u);
}

// The clone shares the callback but not the 9 set on the original, so running it delivers a null
// value.
TEST_F(Bridge, CallFuncNVClonesWithoutTheValue) {
    Received got;
    CallFuncNV* action = CallFuncNV::create(recorder(got));
    action->setValue(eng::Value(9));
    CallFuncNV* copy = action->clone();
    EXPECT_TRUE(copy->getValue().isNull());
    scene()->runAction(copy);
    frames(1);
    EXPECT_EQ(got.calls, 1);
    EXPECT_TRUE(got.value.isNull());
}

TEST_F(Bridge, DesktopRepliesComeThroughTheEntryPointOnALaterFrame) {
    Received got;
    NDKHelper::addSelector("KivFacebook", "facebookShareSuccess", recorder(got), scene());
    sendMessageWithParams("facebookShare", eng::Value(eng::ValueMap{{"imageUrl", "x.png"}}));
    // The answer is queued, not delivered inside the send, so the sender is not re-entered while
    // it is still working.
    EXPECT_EQ(app().pendingReplies(), 1u);
    frames(2);
    EXPECT_EQ(got.calls, 1);
}

TEST_F(Bridge, TheAccessTokenOfAProfileReplyIsNeverLogged) {
    hmtest::LogCapture log;
    // No selector is registered, so what is checked is the logging of the message handling itself,
    // with the token nested one level down in the params.
    NDKHelper::handleIncomingText(message("facebookLoginSuccess", R"({"userProfile":{"userId":"1","accessToken":"SECRET-T"}})"));
    EXPECT_FALSE(log.contains("SECRET-T"));
}

}  // namespace
