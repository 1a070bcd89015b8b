// The bridge and the game server client on their hot paths: writing an outgoing message,
// parsing and delivering a reply, writing a request body and reading the user-info reply.
#include <benchmark/benchmark.h>

#include <rapidjson/document.h>

#include <string>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "src/online/GameServer.h"
#include "src/online/NDKHelper.h"

namespace {

// A map nested inside a map, with text, integer and boolean leaves, so that writing it passes
// through recursion and several value types.
eng::Value analyticsEvent() {
    return eng::Value(eng::ValueMap{{"eventName", "LayerSelectLevelHud"},
                                    {"vMap", eng::Value(eng::ValueMap{{"Action", "press button daily bonus"}, {"level", 12}})},
                                    {"eventDuration", false}});
}

// The comma goes before each entry but the first, so 0 friends leaves an empty array and the text
// stays valid JSON. Ids keep 15 digits while 10000 + i has five: i = 7 gives 100000000010007.
std::string profileReply(int friends) {
    std::string text = R"({"calling_method_name":"benchReply","calling_method_params":{"userProfile":{"userId":"100000000000001","fullName":"Player"},"friendList":[)";
    for (int i = 0; i < friends; ++i) {
        if (i) text += ",";
        text += R"({"id":"1000000000)" + std::to_string(10000 + i) + R"(","name":"Friend )" + std::to_string(i) + "\"}";
    }
    return text + "]}}";
}

void BM_BuildMessage(benchmark::State& state) {
    // Built before the loop, so that the timing covers the writing of the message and not the
    // building of its maps.
    const eng::Value params = analyticsEvent();
    for (auto _ : state) benchmark::DoNotOptimize(NDKHelper::buildMessageText("logEvent", params));
}
BENCHMARK(BM_BuildMessage);

// The reply's full road: parse, convert, one-shot action, delivery in the next frame.
void BM_DeliverReply(benchmark::State& state) {
    eng::Director* director = eng::Director::getInstance();
    director->reset();
    eng::Scene* scene = eng::Scene::create();
    director->runWithScene(scene);
    int delivered = 0;
    // The callback counts through a reference to a local, so it must not be called once this
    // function has returned.
    NDKHelper::addSelector("Bench", "benchReply", [&](eng::Node*, const eng::Value&) { ++delivered; }, scene);
    const std::string text = profileReply(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        NDKHelper::handleIncomingText(text);
        director->mainLoop(1.0f / 60.0f);
    }
    // One reply goes in and one frame runs per iteration, so the two counts must match; a lost or
    // doubled delivery turns the run into an error instead of a misleading time.
    if (delivered != static_cast<int>(state.iterations())) state.SkipWithError("replies lost");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    NDKHelper::reset();
    director->reset();
}
BENCHMARK(BM_DeliverReply)->Arg(0)->Arg(50)->Arg(500);

// Parsing only, for the ratio to the whole delivery above.
void BM_ParseReplyOnly(benchmark::State& state) {
    const std::string text = profileReply(static_cast<int>(state.range(0)));
    for (auto _ : state) NDKHelper::handleIncomingText(text);  // no entry: parsed and dropped
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseReplyOnly)->Arg(0)->Arg(50)->Arg(500);

void BM_UserInfoBody(benchmark::State& state) {
    eng::ValueMap body{{"coins", "12345"}, {"levelcomplete", "42"}, {"name", "Player Name"}};
    // The zero keeps the keys two digits wide: i = 9 gives "item09" with "27", i = 10 gives
    // "item10" with "30".
    for (int i = 1; i <= 20; ++i) body[(i < 10 ? "item0" : "item") + std::to_string(i)] = std::to_string(i * 3);
    for (auto _ : state) benchmark::DoNotOptimize(GameServer::getJSonStringFromValueMap(body));
}
BENCHMARK(BM_UserInfoBody);

void BM_UserInfoReply(benchmark::State& state) {
    std::string body = R"({"data":{"levelcomplete":42,"coins":"12345")";
    // The opening text leaves "data" open after two fields, so each item can start with a comma;
    // the "}}" below closes "data" and the outer object.
    for (int i = 1; i <= 20; ++i) body += ",\"" + std::string(i < 10 ? "item0" : "item") + std::to_string(i) + "\":\"" + std::to_string(i) + "\"";
    body += "}}";
    GameServer* server = GameServer::getInstance();
    for (auto _ : state) server->handleReply("loadUserInfo", true, 200, body);
}
BENCHMARK(BM_UserInfoReply);

}  // namespace

BENCHMARK_MAIN();
