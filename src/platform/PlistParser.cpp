/*
 * Turns property list text into a tree of PlistValue objects, and reads the brace-wrapped number
 * groups that such lists store as strings. parsePlist has the XML parsed into a document, checks
 * the root and hands its first element to parseElement, which calls itself for array items and
 * dict values. Results are built in locals and moved out only on success, so a failure anywhere
 * passes up as false with one error text and leaves the caller's value as it was. The vector, size
 * and rectangle readers are separate: they walk one shared text pointer through small token
 * helpers, and report no reason on failure.
 */
#include "platform/PlistParser.h"

#include <tinyxml.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/XmlText.h"

namespace eng {

// The pointer refers into this value's own map, so it must not be used after this value is
// destroyed or assigned over.
const PlistValue* PlistValue::find(const std::string& key) const {
    if (type_ != Type::Dict) return nullptr;
    auto it = dict_.find(key);
    return it == dict_.end() ? nullptr : &it->second;
}

// The factories set the type and its one matching field. The other fields keep their defaults, so
// getString() on a number gives an empty string and not its digits.
PlistValue PlistValue::makeString(std::string s) {
    PlistValue v;
    v.type_ = Type::String;
    v.string_ = std::move(s);
    return v;
}

PlistValue PlistValue::makeNumber(double n, bool integer) {
    PlistValue v;
    v.type_ = integer ? Type::Integer : Type::Real;
    v.number_ = n;
    return v;
}

PlistValue PlistValue::makeBool(bool b) {
    PlistValue v;
    v.type_ = Type::Bool;
    v.bool_ = b;
    return v;
}

PlistValue PlistValue::makeArray(Array a) {
    PlistValue v;
    v.type_ = Type::Array;
    v.array_ = std::move(a);
    return v;
}

PlistValue PlistValue::makeDict(Dict d) {
    PlistValue v;
    v.type_ = Type::Dict;
    v.dict_ = std::move(d);
    return v;
}

namespace {

// Deeper nesting than any real sheet or particle list; stops a hostile file
// from running the recursion off the stack.
constexpr int kMaxDepth = 64;

std::string trimmed(const char* text) {
    if (!text) return std::string();
    const char* b = text;
    while (*b == ' ' || *b == '\t' || *b == '\n' || *b == '\r') ++b;
    const char* e = b + std::strlen(b);
    while (e > b && (e[-1] == ' ' || e[-1] == '\t' || e[-1] == '\n' || e[-1] == '\r')) --e;
    return std::string(b, e);
}

bool parseNumberText(const std::string& t, bool integer, double& out) {
    if (t.empty()) return false;
    // strtoll and strtod set errno on a range error but do not clear it on success, so a value
    // left by an earlier call would reject a good number.
    errno = 0;
    char* end = nullptr;
    if (integer) {
        long long v = std::strtoll(t.c_str(), &end, 10);
        // The whole text must be used up: "12" passes, while "1.5" stops at the dot and fails.
        if (errno != 0 || *end != '\0') return false;
        out = double(v);
        return true;
    }
    double v = std::strtod(t.c_str(), &end);
    if (errno == ERANGE || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool parseElement(const TiXmlElement* el, PlistValue& out, std::string& error, int depth) {
    // The outermost value has depth 0 and each array or dict adds one, so depth 64 is still read
    // and 65 is refused.
    if (depth > kMaxDepth) {
        error = "nesting too deep";
        return false;
    }
    const std::string& tag = el->ValueStr();
    if (tag == "string" || tag == "date" || tag == "data") {
        out = PlistValue::makeString(el->GetText() ? el->GetText() : "");
        return true;
    }
    if (tag == "integer" || tag == "real") {
        double v = 0;
        // An empty element has no text and becomes an empty string here, which parseNumberText
        // refuses, so an empty number is an error and not zero.
        std::string text = trimmed(el->GetText());
        // Some tools write whole numbers as <integer> and others as <real>;
        // an <integer> holding "1.5" is still a broken file.
        if (!parseNumberText(text, tag == "integer", v)) {
            error = "bad <" + tag + "> value \"" + text + "\"";
            return false;
        }
        out = PlistValue::makeNumber(v, tag == "integer");
        return true;
    }
    if (tag == "true" || tag == "false") {
        out = PlistValue::makeBool(tag == "true");
        return true;
    }
    if (tag == "array") {
        PlistValue::Array items;
        for (const TiXmlElement* c = el->FirstChildElement(); c; c = c->NextSiblingElement()) {
            PlistValue item;
            if (!parseElement(c, item, error, depth + 1)) return false;
            items.push_back(std::move(item));
        }
        out = PlistValue::makeArray(std::move(items));
        return true;
    }
    if (tag == "dict") {
        PlistValue::Dict dict;
        for (const TiXmlElement* c = el->FirstChildElement(); c; c = c->NextSiblingElement()) {
            if (c->ValueStr() != "key") {
                error = "<" + c->ValueStr() + "> where a <key> was expected";
                return false;
            }
            std::string key = c->GetText() ? c->GetText() : "";
            // Keys and values are siblings in the XML, so each pass takes two elements. Setting c
            // to the value at the end lets the loop's own step land on the next key.
            const TiXmlElement* valueEl = c->NextSiblingElement();
            if (!valueEl) {
                error = "key \"" + key + "\" has no value";
                return false;
            }
            PlistValue value;
            if (!parseElement(valueEl, value, error, depth + 1)) return false;
            dict[key] = std::move(value);  // a repeated key keeps the last value
            c = valueEl;
        }
        out = PlistValue::makeDict(std::move(dict));
        return true;
    }
    error = "unknown element <" + tag + ">";
    return false;
}

// Reads one number at p; advances p. Rejects nan/inf spelled out.
bool readFloat(const char*& p, float& out) {
    while (*p == ' ' || *p == '\t') ++p;
    // Checked before strtod, which would also skip line breaks and accept words such as "nan". A
    // signed "-inf" gets past this test and is caught by the finite check below.
    if (!((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.')) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(p, &end);
    // A double beyond the float range (1e39) would become infinity.
    if (end == p || errno == ERANGE || !std::isfinite(v) || std::fabs(v) > FLT_MAX) return false;
    out = float(v);
    p = end;
    return true;
}

bool expect(const char*& p, char c) {
    while (*p == ' ' || *p == '\t') ++p;
    if (*p != c) return false;
    ++p;
    return true;
}

// Each step moves p on, and the first mismatch ends the chain, with p and perhaps a already
// changed. Callers therefore pass locals and give up on false.
bool readPair(const char*& p, float& a, float& b) {
    return expect(p, '{') && readFloat(p, a) && expect(p, ',') && readFloat(p, b) && expect(p, '}');
}

bool atEnd(const char* p) {
    while (*p == ' ' || *p == '\t') ++p;
    return *p == '\0';
}

}  // namespace

bool parsePlist(const std::string& xml, PlistValue& out, std::string& error) {
    // The element pointers used below belong to this document. The tree copies their text into its
    // own strings, so it can outlive the document.
    TiXmlDocument doc;
    std::string why;
    if (!parseXml(doc, xml, why)) {
        error = "bad XML: " + why;
        return false;
    }
    const TiXmlElement* root = doc.RootElement();
    if (!root || root->ValueStr() != "plist") {
        error = "no <plist> root element";
        return false;
    }
    const TiXmlElement* first = root->FirstChildElement();
    if (!first) {
        error = "empty <plist>";
        return false;
    }
    PlistValue value;
    if (!parseElement(first, value, error, 0)) return false;
    out = std::move(value);
    return true;
}

bool parsePlistVec2(const std::string& s, Vec2& out) {
    const char* p = s.c_str();
    float x = 0, y = 0;
    // Without the end check, "{1,2}x" would pass as (1, 2).
    if (!readPair(p, x, y) || !atEnd(p)) return false;
    out = Vec2(x, y);
    return true;
}

bool parsePlistSize(const std::string& s, Size& out) {
    Vec2 v;
    if (!parsePlistVec2(s, v)) return false;
    out = Size(v.x, v.y);
    return true;
}

bool parsePlistRect(const std::string& s, Rect& out) {
    const char* p = s.c_str();
    float x = 0, y = 0, w = 0, h = 0;
    // For "{{1,2},{30,40}}" this takes the outer brace, the pair 1 and 2, the comma, the pair 30
    // and 40, then the closing brace.
    if (!expect(p, '{') || !readPair(p, x, y) || !expect(p, ',') || !readPair(p, w, h) || !expect(p, '}') ||
        !atEnd(p))
        return false;
    out = Rect(x, y, w, h);
    return true;
}

}  // namespace eng
