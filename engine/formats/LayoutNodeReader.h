#pragma once
// Reading the JSON of one layout node (and its subtree and tracks) into plain data.
#include <cstddef>
#include <string>

#include <rapidjson/document.h>

#include "engine/formats/LayoutNodeData.h"

namespace eng {

// Reads nodes of one layout file. Fields of the wrong type are logged and keep their default;
// children deeper than the loader's bound, or beyond its node count, are logged and dropped.
class LayoutNodeReader {
public:
    explicit LayoutNodeReader(const std::string& source) : source_(source) {}

    void read(const rapidjson::Value& json, LayoutNodeData& out, int depth = 0);
    size_t nodeCount() const { return nodes_; }

private:
    void readCommon(const rapidjson::Value& json, LayoutNodeData& out);
    void readKindFields(const rapidjson::Value& json, LayoutNodeData& out);

    // Typed field readers: absent leaves out unchanged; a wrong type logs and leaves it too.
    void field(const rapidjson::Value& json, const char* key, std::string& out);
    void field(const rapidjson::Value& json, const char* key, bool& out);
    void field(const rapidjson::Value& json, const char* key, int& out);
    void field(const rapidjson::Value& json, const char* key, float& out);
    void field(const rapidjson::Value& json, const char* key, Vec2& out, bool allowScalar = false);
    void field(const rapidjson::Value& json, const char* key, Size& out);
    void field(const rapidjson::Value& json, const char* key, Color3B& out);
    void field(const rapidjson::Value& json, const char* key, LayoutImage& out);
    template <typename Enum, size_t N>
    void enumField(const rapidjson::Value& json, const char* key, const char* const (&names)[N], Enum& out);

    void wrongType(const char* key, const char* expected);

    const std::string& source_;
    const LayoutNodeData* current_ = nullptr;
    size_t nodes_ = 0;
    bool reportedNodeLimit_ = false;
};

}  // namespace eng
