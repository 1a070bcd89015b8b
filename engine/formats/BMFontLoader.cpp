/*
 * Turns the text or XML form of a BMFont file into a BMFontData. loadFile reads the file and hands
 * it to loadString, which picks the form from the first character after leading whitespace. Both
 * forms are reduced to the same list of Record values, so a single FontBuilder handles either. A
 * bad page, glyph or kerning record is dropped by itself, while checks that need the whole file
 * wait until every record is read. Failure reaches the caller as an empty font.
 */
#include "engine/formats/BMFontLoader.h"

#include <charconv>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/formats/FileText.h"
#include "engine/formats/XmlDocument.h"

namespace eng {

namespace {

// One "tag key=value ..." line of the text form, or one element of the XML form.
struct Record {
    std::string tag;
    std::vector<std::pair<std::string, std::string>> fields;
    int line = 0;

    // Linear search where the first match wins, so a key given twice keeps its first value. The
    // pointer is into this record and lasts only while fields is unchanged.
    const std::string* find(std::string_view key) const {
        for (const auto& f : fields)
            if (f.first == key) return &f.second;
        return nullptr;
    }
};

// Counts '\r' as blank so that with CRLF line ends a bare last value such as size=32 does not take
// in the carriage return, which intField would refuse.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Splits the text form into records; quoted values may hold spaces.
std::vector<Record> tokenizeText(std::string_view text) {
    // For example, info face="My Font" size=32 gives the tag info and the fields face = My Font
    // and size = 32.
    std::vector<Record> records;
    int lineNumber = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        size_t p = 0;
        while (p < line.size() && isBlank(line[p])) ++p;
        if (p == line.size()) continue;
        Record r;
        r.line = lineNumber;
        const size_t tagStart = p;
        while (p < line.size() && !isBlank(line[p])) ++p;
        r.tag = std::string(line.substr(tagStart, p - tagStart));
        while (p < line.size()) {
            while (p < line.size() && isBlank(line[p])) ++p;
            if (p == line.size()) break;
            const size_t keyStart = p;
            while (p < line.size() && line[p] != '=' && !isBlank(line[p])) ++p;
            std::string key(line.substr(keyStart, p - keyStart));
            std::string value;
            if (p < line.size() && line[p] == '=') {
                ++p;
                if (p < line.size() && line[p] == '"') {
                    const size_t close = line.find('"', p + 1);
                    // An unclosed quote takes the rest of the line, and there is no escape for a
                    // quote inside a value.
                    const size_t valueEnd = close == std::string_view::npos ? line.size() : close;
                    value = std::string(line.substr(p + 1, valueEnd - p - 1));
                    p = close == std::string_view::npos ? line.size() : close + 1;
                } else {
                    const size_t valueStart = p;
                    while (p < line.size() && !isBlank(line[p])) ++p;
                    value = std::string(line.substr(valueStart, p - valueStart));
                }
            }
            r.fields.emplace_back(std::move(key), std::move(value));
        }
        records.push_back(std::move(r));
    }
    return records;
}

void addElement(const XmlNode& e, std::vector<Record>& records) {
    Record r;
    r.tag = e.name();
    r.line = e.line();
    for (const XmlAttribute& a : e.attributes()) r.fields.emplace_back(a.name, a.value);
    records.push_back(std::move(r));
}

// The XML form holds the same records as elements: <info>, <common>, <pages><page>, <chars><char>...
std::vector<Record> recordsOfXml(const XmlNode& font) {
    std::vector<Record> records;
    for (const XmlNode& child : font.children()) {
        if (child.name() == "pages" || child.name() == "chars" || child.name() == "kernings") {
            // The container's own record matches no branch in build and is passed over; its direct
            // children carry the data.
            addElement(child, records);
            for (const XmlNode& item : child.children()) addElement(item, records);
        } else {
            addElement(child, records);
        }
    }
    return records;
}

// Builds the font from records, skipping what does not make sense.
class FontBuilder {
public:
    // Keeps references to both strings, so they must outlive the builder. seen_ and the capped
    // flags carry over between calls, so each font needs a builder of its own.
    FontBuilder(const std::string& baseDir, const std::string& source) : baseDir_(baseDir), source_(source) {}

    BMFontData build(const std::vector<Record>& records) {
        BMFontData font;
        for (const Record& r : records) {
            if (r.tag == "info") readInfo(r, font);
            else if (r.tag == "common") readCommon(r, font);
            else if (r.tag == "page") readPage(r, font);
            else if (r.tag == "char") readChar(r, font);
            else if (r.tag == "kerning") readKerning(r, font);
        }
        // readPage leaves an empty name for each id it jumps over: pages 0 and 2 alone give three
        // entries with the middle one empty, and the whole font is refused, since a glyph's page
        // number must lead to a real file name.
        if (font.pageFiles.empty() || std::find(font.pageFiles.begin(), font.pageFiles.end(), "") != font.pageFiles.end()) {
            logError("BMFont %s: no page image, or a page id missing", source_.c_str());
            return {};
        }
        // Glyphs were read before all pages may have been declared; drop those whose page never came.
        const size_t pages = font.pageFiles.size();
        const size_t before = font.chars.size();
        // readChar has refused negative pages, so the cast cannot wrap. This must come before the
        // empty check and buildIndex, which need the final glyph list.
        std::erase_if(font.chars, [&](const BMFontChar& c) { return size_t(c.page) >= pages; });
        if (font.chars.size() != before)
            logWarning("BMFont %s: %zu glyphs on a page the file does not declare, skipped", source_.c_str(),
                       before - font.chars.size());
        if (font.chars.empty()) {
            logError("BMFont %s: no glyph", source_.c_str());
            return {};
        }
        font.buildIndex();
        return font;
    }

private:
    // Fields that are missing keep their default; malformed ones are logged once per record.
    bool intField(const Record& r, std::string_view key, int& out) {
        const std::string* v = r.find(key);
        // An absent or empty field counts as success and leaves out alone, so a caller that
        // requires the field must start from a value it rejects, like the -1 used for ids.
        if (!v || v->empty()) return true;
        int parsed = 0;
        const char* first = v->data();
        // from_chars does not accept a leading plus sign.
        if (*first == '+') ++first;
        const auto [ptr, ec] = std::from_chars(first, v->data() + v->size(), parsed);
        // The number must fill the whole value: 12px stops at the p and is refused, as is a number
        // too large for int. out is written only after this test, so a refusal keeps its old
        // value.
        if (ec != std::errc() || ptr != v->data() + v->size()) {
            logWarning("BMFont %s line %d: bad %s=\"%s\"", source_.c_str(), r.line, std::string(key).c_str(), v->c_str());
            return false;
        }
        out = parsed;
        return true;
    }

    bool boolField(const Record& r, std::string_view key, bool& out) {
        // Starts from the current value, so a missing or malformed field leaves the flag as it
        // was; any nonzero number means true.
        int v = out ? 1 : 0;
        const bool ok = intField(r, key, v);
        out = v != 0;
        return ok;
    }

    template <size_t N>
    void listField(const Record& r, std::string_view key, std::array<int, N>& out) {
        const std::string* v = r.find(key);
        if (!v) return;
        const char* p = v->data();
        const char* end = p + v->size();
        for (size_t i = 0; i < N && p < end; ++i) {
            const auto [ptr, ec] = std::from_chars(p, end, out[i]);
            // Entries are filled in place: 1,2 sets the first two and keeps the rest. The first
            // piece that is not a number ends the reading without a log line.
            if (ec != std::errc()) return;
            p = ptr < end && *ptr == ',' ? ptr + 1 : ptr;
        }
    }

    void readInfo(const Record& r, BMFontData& f) {
        if (const std::string* v = r.find("face")) f.face = *v;
        if (const std::string* v = r.find("charset")) f.charset = *v;
        intField(r, "size", f.size);
        boolField(r, "bold", f.bold);
        boolField(r, "italic", f.italic);
        boolField(r, "unicode", f.unicode);
        intField(r, "stretchH", f.stretchH);
        boolField(r, "smooth", f.smooth);
        intField(r, "aa", f.aa);
        intField(r, "outline", f.outline);
        listField(r, "padding", f.padding);
        listField(r, "spacing", f.spacing);
    }

    void readCommon(const Record& r, BMFontData& f) {
        intField(r, "lineHeight", f.lineHeight);
        intField(r, "base", f.base);
        intField(r, "scaleW", f.scaleW);
        intField(r, "scaleH", f.scaleH);
        intField(r, "packed", f.packed);
    }

    void readPage(const Record& r, BMFontData& f) {
        int id = -1;
        const std::string* file = r.find("file");
        if (!intField(r, "id", id) || id < 0 || id >= BMFontLoader::kMaxPages || !file || file->empty()) {
            logWarning("BMFont %s line %d: bad page, skipped", source_.c_str(), r.line);
            return;
        }
        // Both lists grow together so that one id indexes either. Ids may come in any order, and
        // the kMaxPages check above bounds the resize. A repeated id replaces the earlier entry.
        if (f.pageFiles.size() <= size_t(id)) {
            f.pageFiles.resize(id + 1);
            f.pagePaths.resize(id + 1);
        }
        f.pageFiles[id] = *file;
        f.pagePaths[id] = joinPath(baseDir_, *file);
    }

    void readChar(const Record& r, BMFontData& f) {
        // Counts accepted glyphs only; the flag keeps a huge file from logging once per extra
        // glyph.
        if (f.chars.size() >= BMFontLoader::kMaxChars) {
            if (!charsCapped_) logWarning("BMFont %s: more than %zu glyphs, the rest skipped", source_.c_str(), BMFontLoader::kMaxChars);
            charsCapped_ = true;
            return;
        }
        BMFontChar c;
        int id = -1;
        const bool ok = intField(r, "id", id) && intField(r, "x", c.x) && intField(r, "y", c.y) &&
                        intField(r, "width", c.width) && intField(r, "height", c.height) &&
                        intField(r, "xoffset", c.xoffset) && intField(r, "yoffset", c.yoffset) &&
                        intField(r, "xadvance", c.xadvance) && intField(r, "page", c.page) &&
                        intField(r, "chnl", c.chnl);
        // Offsets and xadvance may be negative. The page is held only to the general bound here,
        // since its own record may come later; build does the rest.
        if (!ok || !r.find("id") || id < 0 || c.x < 0 || c.y < 0 || c.width < 0 || c.height < 0 || c.page < 0 ||
            c.page >= BMFontLoader::kMaxPages) {
            logWarning("BMFont %s line %d: bad glyph, skipped", source_.c_str(), r.line);
            return;
        }
        c.id = static_cast<uint32_t>(id);
        // Comes after the checks, so a malformed glyph does not claim its id and a later
        // well-formed one can still use it. Between two well-formed ones the first wins.
        if (!seen_.insert(c.id).second) {
            logWarning("BMFont %s line %d: glyph %u repeated, skipped", source_.c_str(), r.line, c.id);
            return;
        }
        f.chars.push_back(c);
    }

    void readKerning(const Record& r, BMFontData& f) {
        if (f.kernings.size() >= BMFontLoader::kMaxKernings) {
            if (!kerningsCapped_) logWarning("BMFont %s: too many kerning pairs, the rest skipped", source_.c_str());
            kerningsCapped_ = true;
            return;
        }
        int first = -1, second = -1, amount = 0;
        if (!intField(r, "first", first) || !intField(r, "second", second) || !intField(r, "amount", amount) ||
            first < 0 || second < 0) {
            logWarning("BMFont %s line %d: bad kerning pair, skipped", source_.c_str(), r.line);
            return;
        }
        f.kernings.push_back({uint32_t(first), uint32_t(second), amount});
    }

    const std::string& baseDir_;
    const std::string& source_;
    std::unordered_set<uint32_t> seen_;
    bool charsCapped_ = false;
    bool kerningsCapped_ = false;
};

}  // namespace

BMFontData BMFontLoader::loadString(std::string_view text, const std::string& baseDir, const std::string& sourceName) {
    size_t first = 0;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") first = 3;
    while (first < text.size() && (text[first] == ' ' || text[first] == '\n' || text[first] == '\r' || text[first] == '\t'))
        ++first;
    std::vector<Record> records;
    if (first < text.size() && text[first] == '<') {
        const XmlDocument doc = XmlDocument::parse(text, sourceName);
        if (doc.empty()) return {};
        if (doc.root().name() != "font") {
            logError("BMFont %s: the root element is not <font>", sourceName.c_str());
            return {};
        }
        records = recordsOfXml(doc.root());
    } else if (text.substr(first, 4) == "BMF\x03") {
        // Caught here by its signature; otherwise tokenizeText would split binary data into
        // meaningless records and the log would blame a missing page.
        logError("BMFont %s: the binary form is not read", sourceName.c_str());
        return {};
    } else {
        records = tokenizeText(text);
    }
    FontBuilder builder(baseDir, sourceName);
    BMFontData font = builder.build(records);
    if (!font.empty()) font.path = sourceName;
    return font;
}

BMFontData BMFontLoader::loadFile(const std::string& path) {
    std::string text;
    std::string fullPath;
    if (!readFileText(path, text, fullPath)) return {};
    // Uses the resolved path, not the name asked for, so that page images are looked for beside
    // the file that was read and log lines name that file.
    return loadString(text, directoryOf(fullPath), fullPath);
}

}  // namespace eng
