/*
 * Turns XML text into a tree of XmlNode objects with one forward-moving cursor. XmlDocument::parse
 * unifies line endings and hands the buffer to XmlParser, whose methods share the cursor p_ and
 * fill the nodes in place. parseElement reads a start tag and leaves the rest to parseContent,
 * which calls parseElement again for each child, so call depth follows nesting. A parse method
 * that returns false has already logged its reason through fail, so its caller just returns false
 * too, and the half-built tree is dropped for an empty document.
 */
#include "engine/formats/XmlDocument.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/formats/FileText.h"

namespace eng {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// ASCII tests of our own: the C library's are locale calls, and names are most of the work.
bool isNameStart(unsigned char c) {
    // Setting bit 0x20 folds upper case onto lower: 'A' (0x41) becomes 0x61, 'a'. Bytes from 0x80
    // up belong to multi-byte UTF-8 characters and are accepted without decoding.
    return ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') || c == '_' || c == ':' || c >= 0x80;
}

bool isNameChar(unsigned char c) { return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// The lead byte carries the length mark and the top bits, each later byte 0x80 plus six more bits.
// U+20AC takes the three-byte branch: 0xE0|0x02, 0x80|0x02, 0x80|0x2C, giving E2 82 AC. Surrogates
// and values above 0x10FFFF are not tested here; parseReference refuses them before calling.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Line endings become LF before parsing, as XML requires, so text and line numbers agree.
std::string normalizeLineEndings(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            // Takes the LF of a CRLF pair along with its CR, so "a\r\nb\rc" becomes "a\nb\nc", two
            // line breaks and not three.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

// Recursive-descent reader over one buffer; the first error stops it.
class XmlParser {
public:
    XmlParser(std::string_view text, const std::string& sourceName)
        : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()), lineFrom_(text.data()),
          source_(sourceName) {}

    bool parseDocument(XmlNode& root) {
        static const char kBom[] = "\xEF\xBB\xBF";
        // The length test comes first, so memcmp never reads past a shorter input. The mark holds
        // no newline and leaves line counts alone.
        if (end_ - p_ >= 3 && std::memcmp(p_, kBom, 3) == 0) p_ += 3;
        if (!skipMisc()) return false;
        if (p_ >= end_ || *p_ != '<') return fail("no root element");
        // The root is depth 1, so exactly kMaxDepth nested levels pass and the next one is
        // refused.
        if (!parseElement(root, 1)) return false;
        if (!skipMisc()) return false;
        if (p_ != end_) return fail("content after the root element");
        return true;
    }

private:
    // Returns false so a caller can log and leave in one statement. The line reported is that of
    // p_; for an unterminated comment that is its opening, because skipPast leaves p_ alone when
    // it finds nothing.
    bool fail(const char* message) {
        logError("XML error in %s line %d: %s", source_.c_str(), lineAt(std::min(p_, end_)), message);
        return false;
    }

    // Positions only move forward, so lines are counted incrementally.
    int lineAt(const char* at) {
        if (at < lineFrom_) {
            lineFrom_ = begin_;
            line_ = 1;
        }
        line_ += static_cast<int>(std::count(lineFrom_, at, '\n'));
        lineFrom_ = at;
        return line_;
    }

    bool startsWith(const char* s) const {
        const size_t n = std::strlen(s);
        return static_cast<size_t>(end_ - p_) >= n && std::memcmp(p_, s, n) == 0;
    }

    void skipSpaces() {
        while (p_ < end_ && isSpace(*p_)) ++p_;
    }

    // Moves past the next occurrence of terminator; false when there is none.
    bool skipPast(const char* terminator) {
        const size_t n = std::strlen(terminator);
        for (const char* q = p_; q + n <= end_; ++q) {
            if (std::memcmp(q, terminator, n) == 0) {
                p_ = q + n;
                return true;
            }
        }
        return false;
    }

    // Whitespace, comments, processing instructions and a DOCTYPE outside the root element.
    bool skipMisc() {
        for (;;) {
            skipSpaces();
            if (startsWith("<?")) {
                if (!skipPast("?>")) return fail("unterminated processing instruction");
            } else if (startsWith("<!--")) {
                if (!skipPast("-->")) return fail("unterminated comment");
            } else if (startsWith("<!DOCTYPE")) {
                if (!skipDoctype()) return fail("unterminated DOCTYPE");
            } else {
                return true;
            }
        }
    }

    bool skipDoctype() {
        int brackets = 0;
        char quote = 0;
        // Starts after the nine characters of "<!DOCTYPE". A '>' ends the declaration only outside
        // quotes and brackets: in <!DOCTYPE a [<!ENTITY b "]>">]> the quoted "]>" is ignored, the
        // next '>' falls inside the bracket, and the last one closes. Entities declared here are
        // not stored, so parseReference still knows just its five names.
        for (p_ += 9; p_ < end_; ++p_) {
            const char c = *p_;
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '[') {
                ++brackets;
            } else if (c == ']') {
                --brackets;
            } else if (c == '>' && brackets <= 0) {
                ++p_;
                return true;
            }
        }
        return false;
    }

    bool parseName(std::string& out) {
        if (p_ >= end_ || !isNameStart(static_cast<unsigned char>(*p_))) return fail("expected a name");
        const char* start = p_;
        while (p_ < end_ && isNameChar(static_cast<unsigned char>(*p_))) ++p_;
        out.assign(start, p_);
        return true;
    }

    // Decodes the reference at p_ ('&'), appending its character.
    bool parseReference(std::string& out) {
        // The scan gives up after 12 characters of name, so a stray '&' fails quickly instead of
        // searching the rest of the input for a ';'.
        const char* semi = p_ + 1;
        while (semi < end_ && semi - p_ <= 12 && *semi != ';') ++semi;
        if (semi >= end_ || *semi != ';') return fail("bad character reference");
        const std::string_view ref(p_ + 1, static_cast<size_t>(semi - p_ - 1));
        if (ref == "lt") out += '<';
        else if (ref == "gt") out += '>';
        else if (ref == "amp") out += '&';
        else if (ref == "quot") out += '"';
        else if (ref == "apos") out += '\'';
        else if (ref.size() >= 2 && ref[0] == '#') {
            const bool hex = ref[1] == 'x';
            const std::string_view digits = ref.substr(hex ? 2 : 1);
            if (digits.empty()) return fail("bad character reference");
            uint32_t cp = 0;
            for (char d : digits) {
                int v;
                if (d >= '0' && d <= '9') v = d - '0';
                else if (hex && d >= 'a' && d <= 'f') v = d - 'a' + 10;
                else if (hex && d >= 'A' && d <= 'F') v = d - 'A' + 10;
                else return fail("bad character reference");
                // For "&#x41;" cp goes 4, then 4 * 16 + 1 = 65, 'A'. Testing the range after every
                // digit keeps cp small enough that the next multiplication cannot overflow 32
                // bits.
                cp = cp * (hex ? 16 : 10) + static_cast<uint32_t>(v);
                if (cp > 0x10FFFF) return fail("character reference out of range");
            }
            // Zero and the surrogate range are not characters in XML, even though they fit the
            // numeric limit.
            if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF)) return fail("character reference out of range");
            appendUtf8(out, cp);
        } else {
            return fail("unknown entity");
        }
        // The cursor moves only on success, so an error is reported at the '&'.
        p_ = semi + 1;
        return true;
    }

    bool parseAttributeValue(std::string& out) {
        if (p_ >= end_ || (*p_ != '"' && *p_ != '\'')) return fail("expected a quoted attribute value");
        const char quote = *p_++;
        while (p_ < end_ && *p_ != quote) {
            if (*p_ == '<') return fail("'<' in an attribute value");
            if (*p_ == '&') {
                if (!parseReference(out)) return false;
            } else {
                // Copies a whole run up to the next quote, '&' or '<' at once; the outer loop then
                // decides which of the three it met.
                const char* start = p_;
                while (p_ < end_ && *p_ != quote && *p_ != '&' && *p_ != '<') ++p_;
                out.append(start, p_);
            }
        }
        if (p_ >= end_) return fail("unterminated attribute value");
        ++p_;
        return true;
    }

    bool parseElement(XmlNode& node, int depth) {
        if (depth > XmlDocument::kMaxDepth) return fail("elements nested too deeply");
        // Taken before the cursor moves, so the node gets the line of its '<' even when its
        // attributes spread over several lines.
        node.line_ = lineAt(p_);
        ++p_;  // '<'
        if (!parseName(node.name_)) return false;
        for (;;) {
            const char* before = p_;
            skipSpaces();
            if (p_ >= end_) return fail("unterminated start tag");
            if (*p_ == '/') {
                if (p_ + 1 >= end_ || p_[1] != '>') return fail("expected '/>'");
                // A self-closing element is finished here: parseContent is not called, and its
                // text and children stay empty.
                p_ += 2;
                return true;
            }
            if (*p_ == '>') {
                ++p_;
                break;
            }
            // Neither a space nor a tag end followed the previous token, as in a="1"b="2".
            if (before == p_) return fail("expected a space before the attribute");
            XmlAttribute attribute;
            if (!parseName(attribute.name)) return false;
            skipSpaces();
            if (p_ >= end_ || *p_ != '=') return fail("expected '=' after the attribute name");
            ++p_;
            skipSpaces();
            if (!parseAttributeValue(attribute.value)) return false;
            // Checked before the push, so findAttribute sees only the earlier attributes and not
            // this one.
            if (node.findAttribute(attribute.name)) return fail("duplicate attribute");
            node.attributes_.push_back(std::move(attribute));
        }
        return parseContent(node, depth);
    }

    bool parseContent(XmlNode& node, int depth) {
        for (;;) {
            if (p_ >= end_) return fail("unclosed element");
            if (*p_ != '<') {
                if (*p_ == '&') {
                    if (!parseReference(node.text_)) return false;
                    continue;
                }
                const char* start = p_;
                while (p_ < end_ && *p_ != '<' && *p_ != '&') ++p_;
                node.text_.append(start, p_);
                continue;
            }
            if (startsWith("</")) {
                p_ += 2;
                const char* closing = p_;
                while (p_ < end_ && isNameChar(static_cast<unsigned char>(*p_))) ++p_;
                // The closing name is compared as a view into the buffer, without a copy.
                // Recursion makes node the innermost open element, so <a><b></a> fails here with
                // node b.
                if (std::string_view(closing, static_cast<size_t>(p_ - closing)) != node.name_)
                    return fail("mismatched end tag");
                skipSpaces();
                if (p_ >= end_ || *p_ != '>') return fail("expected '>'");
                ++p_;
                return true;
            }
            // The longer openings must be tested before the bare "<!", which is a prefix of both
            // comments and CDATA.
            if (startsWith("<!--")) {
                if (!skipPast("-->")) return fail("unterminated comment");
            } else if (startsWith("<![CDATA[")) {
                p_ += 9;
                const char* start = p_;
                if (!skipPast("]]>")) return fail("unterminated CDATA section");
                // skipPast left p_ after "]]>", so the content ends three characters earlier. It
                // is appended raw: "&lt;" inside CDATA stays four characters.
                node.text_.append(start, p_ - 3);
            } else if (startsWith("<?")) {
                if (!skipPast("?>")) return fail("unterminated processing instruction");
            } else if (startsWith("<!")) {
                return fail("unexpected declaration inside an element");
            } else {
                // The reference to the new child stays valid during the recursion, because the
                // child grows its own vector and not this one. A later sibling may move it, so no
                // reference is kept past this call.
                node.children_.emplace_back();
                if (!parseElement(node.children_.back(), depth + 1)) return false;
            }
        }
    }

    const char* begin_;
    const char* p_;
    const char* end_;
    // line_ is the line number at lineFrom_; lineAt must change the two together.
    const char* lineFrom_;
    int line_ = 1;
    const std::string& source_;
};

XmlDocument XmlDocument::parse(std::string_view text, const std::string& sourceName) {
    XmlDocument doc;
    std::string normalized;
    // Input without a CR is parsed where it lies. Otherwise text is pointed at normalized, which
    // must outlive the parser since the parser holds raw pointers into it. A CR written as "&#13;"
    // survives, being decoded only later.
    if (text.find('\r') != std::string_view::npos) {
        normalized = normalizeLineEndings(text);
        text = normalized;
    }
    XmlParser parser(text, sourceName);
    if (!parser.parseDocument(doc.root_)) return XmlDocument();
    return doc;
}

XmlDocument XmlDocument::loadFile(const std::string& path) {
    std::string text;
    std::string fullPath;
    if (!readFileText(path, text, fullPath)) return XmlDocument();
    // The tree owns copies of its strings, so the local text may go once parse returns. fullPath
    // becomes the name shown in parse errors.
    return parse(text, fullPath);
}

}  // namespace eng
