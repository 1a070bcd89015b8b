#pragma once
// The message bridge to the application half: JSON messages out through the application
// transport, replies in through one entry point, delivered on the frame thread to the callback
// registered under the reply's name, bound to a scene node.
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "src/online/NDKCallbackNode.h"

typedef struct json_t json_t;

class NDKHelper {
public:
    // Incoming texts longer than this are refused before parsing (replies are small objects).
    static constexpr size_t kMaxMessageBytes = 1u << 20;
    // JSON nesting deeper than this is refused (no reply nests more than a few levels).
    static constexpr int kMaxDepth = 64;

    // If group and name are registered already, that entry goes first; then the new one is appended.
    static void addSelector(const std::string& group, const std::string& name, const NDKSelector& selector,
                            eng::Node* target);
    static void removeSelectorInGroup(const std::string& group, const std::string& name);
    static void removeSelectorsInGroup(const std::string& group);
    static void reset();

    // Delivers a reply: the first entry of that name (any group) gets a one-shot action on its
    // target that calls the selector with the converted value. Either argument may be null.
    static void handleMessage(json_t* nameJson, json_t* paramsJson);

    // The entry point's work on a received text (the JNI entry point and the desktop stand-in
    // both call it): parse, then handleMessage. Bad text is reported and dropped.
    static void handleIncomingText(const std::string& text);

    // Variant to JSON (null for the kinds JSON has no form for; the caller leaves those out).
    static json_t* getJsonFromValue(const eng::Value& value);
    // JSON to variant; null gives the empty value.
    static eng::Value getValueFromJson(json_t* json);

    // The message text of a name and parameters (compact, ASCII only); "" for an empty name.
    static std::string buildMessageText(const std::string& name, const eng::Value& params);

    static const std::vector<NDKCallbackNode>& getSelectorList() { return selectorList; }

private:
    static void removeAt(size_t index);
    static std::vector<NDKCallbackNode> selectorList;
};

// Sends a message to the application ("calling_method_name", "calling_method_params"). Nothing
// for an empty name; an empty value leaves the parameters out.
void sendMessageWithParams(const std::string& name, const eng::Value& params);
