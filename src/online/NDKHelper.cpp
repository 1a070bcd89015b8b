/*
 * Carries messages between the game and the application as JSON text. On the way out,
 * sendMessageWithParams() builds the text and gives it to AppTransport. On the way in,
 * handleIncomingText() checks the size, parses, checks the nesting and passes the name and
 * parameters to handleMessage(), which looks the name up in selectorList and starts an action on
 * the registered node. The static selectorList is shared by all these calls and holds at most one
 * entry for each pair of group and name.
 */
#include "src/online/NDKHelper.h"

#include <jansson.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/scene/ActionComposite.h"
#include "src/online/AppTransport.h"
#include "src/online/CallFuncNV.h"

std::vector<NDKCallbackNode> NDKHelper::selectorList;

namespace {

constexpr const char* kNameKey = "calling_method_name";
constexpr const char* kParamsKey = "calling_method_params";

// Returns a new reference that the caller owns, or null for a value to be left out.
json_t* toJson(const eng::Value& value, int depth) {
    // The outermost value has depth 0, so depths 0 to 64 are converted and a value at 65 is
    // dropped by its container.
    if (depth > NDKHelper::kMaxDepth) return nullptr;
    using T = eng::Value::Type;
    switch (value.getType()) {
    case T::MAP: {
        json_t* object = json_object();
        for (const auto& [key, member] : value.asValueMap()) {
            // The _new call takes over the reference, so there is no decref here. A member that
            // gives null leaves its key out altogether.
            if (json_t* converted = toJson(member, depth + 1)) json_object_set_new(object, key.c_str(), converted);
        }
        return object;
    }
    case T::VECTOR: {
        json_t* array = json_array();
        for (const eng::Value& element : value.asValueVector()) {
            // A dropped element closes the gap: 1, empty, 3 becomes [1,3], so positions may shift.
            if (json_t* converted = toJson(element, depth + 1)) json_array_append_new(array, converted);
        }
        return array;
    }
    case T::BOOLEAN: return json_boolean(value.asBool());
    case T::INTEGER: return json_integer(value.asInt());
    case T::UNSIGNED: return json_integer(static_cast<json_int_t>(value.asUnsignedInt()));
    case T::DOUBLE: return json_real(value.asDouble());
    case T::STRING: {
        const std::string text = value.asString();
        // The explicit length keeps embedded zero bytes. Jansson returns null for text that is not
        // valid UTF-8, and the value is then left out.
        return json_stringn(text.data(), text.size());
    }
    default: return nullptr;  // empty, byte, float, int-key map: no JSON form
    }
}

// Only borrows the JSON: no reference is taken or released, and the result is built from copies.
eng::Value fromJson(json_t* json, int depth) {
    if (!json || depth > NDKHelper::kMaxDepth) return eng::Value();
    switch (json_typeof(json)) {
    case JSON_OBJECT: {
        eng::ValueMap map;
        const char* key;
        json_t* member;
        json_object_foreach(json, key, member) { map[key] = fromJson(member, depth + 1); }
        return eng::Value(std::move(map));
    }
    case JSON_ARRAY: {
        eng::ValueVector vector;
        vector.reserve(json_array_size(json));
        size_t index;
        json_t* element;
        json_array_foreach(json, index, element) { vector.push_back(fromJson(element, depth + 1)); }
        return eng::Value(std::move(vector));
    }
    case JSON_STRING: return eng::Value(std::string(json_string_value(json), json_string_length(json)));
    case JSON_INTEGER: return eng::Value(static_cast<int>(json_integer_value(json)));
    case JSON_REAL: return eng::Value(json_real_value(json));
    case JSON_TRUE: return eng::Value(true);
    case JSON_FALSE: return eng::Value(false);
    // JSON null ends here. Unlike in toJson(), its key or array place is kept, with an empty value
    // in it.
    default: return eng::Value();
    }
}

// Depth of the deepest container, stopping once past the bound.
int depthOf(json_t* json, int depth) {
    // The recursion goes no further than one level past the bound, which is enough for the caller
    // to refuse the message. Plain members count as a level too: {"a":[1]} gives 2, with the
    // object at 0, the array at 1 and the number at 2.
    if (depth > NDKHelper::kMaxDepth) return depth;
    int deepest = depth;
    if (json_is_object(json)) {
        const char* key;
        json_t* member;
        json_object_foreach(json, key, member) {
            deepest = std::max(deepest, depthOf(member, depth + 1));
            if (deepest > NDKHelper::kMaxDepth) break;
        }
    } else if (json_is_array(json)) {
        size_t index;
        json_t* element;
        json_array_foreach(json, index, element) {
            deepest = std::max(deepest, depthOf(element, depth + 1));
            if (deepest > NDKHelper::kMaxDepth) break;
        }
    }
    return deepest;
}

}  // namespace

json_t* NDKHelper::getJsonFromValue(const eng::Value& value) { return toJson(value, 0); }

eng::Value NDKHelper::getValueFromJson(json_t* json) { return fromJson(json, 0); }

// The index must be below the size. Removing 0 from A, B, C leaves C, B; removing the last entry
// skips the move, which would be onto itself.
void NDKHelper::removeAt(size_t index) {
    // The last entry moves into the freed place: the registry's order after removals.
    if (index + 1 != selectorList.size()) selectorList[index] = std::move(selectorList.back());
    selectorList.pop_back();
}

void NDKHelper::addSelector(const std::string& group, const std::string& name, const NDKSelector& selector,
                            eng::Node* target) {
    // Registering a pair again moves it to the end. That matters when groups share a reply name,
    // since handleMessage() takes the first match.
    removeSelectorInGroup(group, name);
    selectorList.emplace_back(group, name, selector, target);
}

void NDKHelper::removeSelectorInGroup(const std::string& group, const std::string& name) {
    for (size_t i = 0; i < selectorList.size(); ++i) {
        if (selectorList[i].getGroup() == group && selectorList[i].getName() == name) {
            removeAt(i);
            // One match is enough, because addSelector() keeps the pair unique.
            return;
        }
    }
}

void NDKHelper::removeSelectorsInGroup(const std::string& group) {
    // Re-examine the same index after a removal: the entry moved there may be of the group too.
    for (size_t i = 0; i < selectorList.size();) {
        if (selectorList[i].getGroup() == group) {
            removeAt(i);
        } else {
            ++i;
        }
    }
}

void NDKHelper::reset() { selectorList.clear(); }

void NDKHelper::handleMessage(json_t* nameJson, json_t* paramsJson) {
    eng::log("error 1");
    if (!nameJson || !json_is_string(nameJson)) return;
    const std::string name = json_string_value(nameJson);
    eng::log("error 2 %s", name.c_str());
    for (const NDKCallbackNode& entry : selectorList) {
        // Once a name matches, every path below returns, so a later entry of the same name in
        // another group is not tried even if this one has no selector or target.
        if (entry.getName() != name) continue;
        eng::log("error 3");
        // Missing parameters become an empty value, and the selector is still called with it.
        const eng::Value value = getValueFromJson(paramsJson);
        eng::log("error 4");
        eng::Node* target = entry.getTarget();
        if (!entry.getSelector() || !target) {
            eng::log("error 5");
            return;
        }
        eng::log("target != null");
        if (target->getReferenceCount() == 0) {
            eng::log("target ref = 0");
            return;
        }
        // A node that is not running is only noted in the log; the action is started on it all the
        // same.
        eng::log(target->isRunning() ? "is running" : "is not running");
        eng::log("error 6");
        CallFuncNV* call = CallFuncNV::create(entry.getSelector());
        call->setValue(value);
        eng::log("error 7");
        eng::log("error 7.1 %s", target->getName().c_str());
        target->runAction(eng::Sequence::create(call));
        eng::log("error 8");
        return;
    }
}

void NDKHelper::handleIncomingText(const std::string& text) {
    // The limit is 1048576 bytes, and a text of exactly that length still passes.
    if (text.size() > kMaxMessageBytes) {
        std::fprintf(stderr, "error: on line %d: %s\n", 0, "message over the size limit");
        eng::logWarning("bridge message of %zu bytes refused", text.size());
        return;
    }
    json_error_t error;
    // JSON_DECODE_ANY also accepts a bare value such as 5, so that is not reported as a parse
    // error.
    json_t* root = json_loadb(text.data(), text.size(), JSON_DECODE_ANY, &error);
    if (!root) {
        std::fprintf(stderr, "error: on line %d: %s\n", error.line, error.text);
        eng::logWarning("bridge message is not JSON (line %d: %s)", error.line, error.text);
        return;
    }
    // getValueFromJson() would silently turn parts that are too deep into empty values; dropping
    // the whole message keeps a callback from getting half a reply.
    if (depthOf(root, 0) > kMaxDepth) {
        eng::logWarning("bridge message nests deeper than %d levels, dropped", kMaxDepth);
        // This function owns root, so each way out after the parse has to release it.
        json_decref(root);
        return;
    }
    // The profile reply carries the social session's access token: never into the log.
    if (text.find("accessToken") == std::string::npos) {
        // Only the first 2048 bytes are logged, but the token search above covers the whole text.
        eng::logAt(eng::LogLevel::Debug, "NDKHelper: " + text.substr(0, 2048));
    } else {
        eng::logAt(eng::LogLevel::Debug, "NDKHelper: message of " + std::to_string(text.size()) + " bytes (holds a token)");
    }
    // A message that is not an object has neither member: handleMessage drops it.
    json_t* name = json_is_object(root) ? json_object_get(root, kNameKey) : nullptr;
    json_t* params = json_is_object(root) ? json_object_get(root, kParamsKey) : nullptr;
    NDKHelper::handleMessage(name, params);
    // name and params are borrowed from root, so it is released only after handleMessage() has
    // converted them.
    json_decref(root);
}

// "setUp" with isEnabled true gives
// {"calling_method_name":"setUp","calling_method_params":{"isEnabled":true}}.
std::string NDKHelper::buildMessageText(const std::string& name, const eng::Value& params) {
    if (name.empty()) return "";
    json_t* message = json_object();
    json_object_set_new(message, kNameKey, json_stringn(name.data(), name.size()));
    if (!params.isNull()) {
        if (json_t* converted = getJsonFromValue(params)) json_object_set_new(message, kParamsKey, converted);
    }
    char* text = json_dumps(message, JSON_COMPACT | JSON_ENSURE_ASCII);
    // json_dumps returns null on failure. The result is then empty and sendMessageWithParams()
    // sends nothing.
    std::string result = text ? text : "";
    std::free(text);
    json_decref(message);
    return result;
}

void sendMessageWithParams(const std::string& name, const eng::Value& params) {
    const std::string text = NDKHelper::buildMessageText(name, params);
    if (text.empty()) return;
    AppTransport::get().sendMessage(text);  // a missing receiver drops it silently
}
