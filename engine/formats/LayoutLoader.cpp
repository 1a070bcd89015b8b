/*
 * Loads a layout in two passes: parseLayout turns one file's JSON into a LayoutData, then
 * NestingResolver walks the finished tree and attaches the layouts its Nested nodes name. A nested
 * file goes through the same two passes before it is attached. One resolver, with its cache,
 * serves one top-level load, while the chain of names from the top layout down to the current file
 * catches cycles and bounds the depth. A failed top-level load returns an empty layout, a failed
 * nested one a null pointer.
 */
#include "engine/formats/LayoutLoader.h"

#include <algorithm>
#include <map>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "engine/base/Log.h"
#include "engine/formats/FileText.h"
#include "engine/formats/LayoutNodeReader.h"

namespace eng {

namespace {

// The highest version parseLayout accepts; raise it only together with code that reads the newer
// format.
constexpr int kFormatVersion = 1;

// Parses one file's JSON into data, nested layouts not yet resolved.
bool parseLayout(std::string_view text, const std::string& source, LayoutData& out) {
    rapidjson::Document doc;
    // Iterative parsing: hostile nesting cannot exhaust the stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (doc.HasParseError()) {
        logError("layout %s: malformed JSON at byte %zu: %s", source.c_str(), doc.GetErrorOffset(),
                 rapidjson::GetParseError_En(doc.GetParseError()));
        return false;
    }
    if (!doc.IsObject()) {
        logError("layout %s: the top level is not an object", source.c_str());
        return false;
    }
    const auto version = doc.FindMember("version");
    // IsInt comes before GetInt, which asserts on other types; 1.0 and "1" are refused as well.
    if (version == doc.MemberEnd() || !version->value.IsInt() || version->value.GetInt() < 1 ||
        version->value.GetInt() > kFormatVersion) {
        logError("layout %s: no \"version\", or a version newer than %d", source.c_str(), kFormatVersion);
        return false;
    }
    const auto root = doc.FindMember("root");
    if (root == doc.MemberEnd() || !root->value.IsObject()) {
        logError("layout %s: no \"root\" node", source.c_str());
        return false;
    }
    const auto design = doc.FindMember("designSize");
    if (design != doc.MemberEnd() && design->value.IsArray() && design->value.Size() == 2 &&
        design->value[0].IsNumber() && design->value[1].IsNumber())
        out.designSize = Size(float(design->value[0].GetDouble()), float(design->value[1].GetDouble()));

    const auto timeline = doc.FindMember("timeline");
    if (timeline != doc.MemberEnd() && timeline->value.IsObject()) {
        const auto& t = timeline->value;
        const auto duration = t.FindMember("duration");
        // A negative duration becomes 0; one that is not an integer keeps the default.
        if (duration != t.MemberEnd() && duration->value.IsInt()) out.timeline.duration = std::max(0, duration->value.GetInt());
        const auto speed = t.FindMember("speed");
        // Both bounds are exclusive, and a speed outside them keeps the default of 1 without a log
        // line.
        if (speed != t.MemberEnd() && speed->value.IsNumber() && speed->value.GetDouble() > 0 && speed->value.GetDouble() < 1000)
            out.timeline.speed = float(speed->value.GetDouble());
        const auto ranges = t.FindMember("ranges");
        if (ranges != t.MemberEnd() && ranges->value.IsArray()) {
            for (const auto& r : ranges->value.GetArray()) {
                // HasMember has to come before operator[], which asserts on a missing key. A range
                // may start and end on the same frame, but 30..10 is skipped while the other
                // ranges are kept.
                if (!r.IsObject() || !r.HasMember("name") || !r["name"].IsString() || !r.HasMember("start") ||
                    !r["start"].IsInt() || !r.HasMember("end") || !r["end"].IsInt() || r["end"].GetInt() < r["start"].GetInt()) {
                    logWarning("layout %s: a bad timeline range, ignored", source.c_str());
                    continue;
                }
                out.timeline.ranges.push_back({r["name"].GetString(), r["start"].GetInt(), r["end"].GetInt()});
            }
        }
    }
    // Nothing from here on fails the load: the reader logs bad nodes and goes on.
    LayoutNodeReader reader(source);
    reader.read(root->value, out.root);
    out.loaded = true;
    return true;
}

// Loads nested layouts, each file once per top-level load, refusing cycles and deep nesting.
class NestingResolver {
public:
    // The chain is the same after the call as before it, because load pops what it pushes;
    // siblings therefore see only their own ancestors.
    void resolve(LayoutNodeData& node, std::vector<std::string>& chain) {
        if (node.kind == LayoutNodeKind::Nested && !node.file.empty()) node.nested = load(node.file, chain);
        for (LayoutNodeData& child : node.children) resolve(child, chain);
    }

private:
    std::shared_ptr<const LayoutData> load(const std::string& name, std::vector<std::string>& chain) {
        const std::string file = LayoutLoader::packagedName(name);
        // A file still being resolved is in the chain but not yet in the cache. Without this test,
        // a layout nesting itself would be read again at each level down to the depth limit.
        if (std::find(chain.begin(), chain.end(), file) != chain.end()) {
            logError("layout %s nests itself (through %s), not loaded", file.c_str(), chain.back().c_str());
            return nullptr;
        }
        // The chain starts with the top layout, so its size is the level of the file about to
        // load: levels 1 to 8 pass and the ninth is refused.
        if (int(chain.size()) > LayoutLoader::kMaxNesting) {
            logError("layout %s: layouts nest deeper than %d, not loaded", file.c_str(), LayoutLoader::kMaxNesting);
            return nullptr;
        }
        const auto cached = cache_.find(file);
        if (cached != cache_.end()) return cached->second;
        std::string text, fullPath;
        auto data = std::make_shared<LayoutData>();
        if (!readFileText(file, text, fullPath) || !parseLayout(text, fullPath, *data)) {
            // Remembering the failure keeps a broken file that several nodes name from being read
            // and logged again.
            cache_[file] = nullptr;
            return nullptr;
        }
        data->path = fullPath;
        chain.push_back(file);
        resolve(data->root, chain);
        chain.pop_back();
        // Stored only after its own nested layouts are attached, since later nodes share this same
        // object as const.
        cache_[file] = data;
        return data;
    }

    std::map<std::string, std::shared_ptr<const LayoutData>> cache_;
};

}  // namespace

std::string LayoutLoader::packagedName(const std::string& name) {
    constexpr std::string_view kEditorSuffix = ".csb";
    // The size test is strict, so a bare ".csb" is left alone. "a/b.csb" has 7 characters: the
    // first 3 are kept and give "a/b.json".
    if (name.size() > kEditorSuffix.size() && name.compare(name.size() - kEditorSuffix.size(), kEditorSuffix.size(), kEditorSuffix) == 0)
        return name.substr(0, name.size() - kEditorSuffix.size()) + ".json";
    return name;
}

LayoutData LayoutLoader::loadString(std::string_view text, const std::string& sourceName) {
    LayoutData data;
    if (!parseLayout(text, sourceName, data)) return {};
    // Nested names are compared in packaged form, so a sourceName given in that form also stops
    // the text from nesting its own file.
    std::vector<std::string> chain{sourceName};
    NestingResolver().resolve(data.root, chain);
    return data;
}

LayoutData LayoutLoader::loadFile(const std::string& name) {
    const std::string file = packagedName(name);
    std::string text, fullPath;
    if (!readFileText(file, text, fullPath)) return {};
    LayoutData data;
    if (!parseLayout(text, fullPath, data)) return {};
    data.path = fullPath;
    // Seeded with the packaged name rather than fullPath, because that is the form load compares.
    std::vector<std::string> chain{file};
    NestingResolver().resolve(data.root, chain);
    return data;
}

}  // namespace eng
