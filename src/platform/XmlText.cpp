/*
 * Turns a file or a string into a TinyXML document, refusing unsuitable text before the parser
 * sees it. loadXmlFile reads the file under a size cap and hands the bytes to parseXml, which
 * checks UTF-8, then zero bytes, then unifies newlines, pads and parses. Both clear the document
 * first; a failure returns false with the reason in error and leaves the document empty, while
 * success leaves error untouched.
 */
#include "platform/XmlText.h"

#include <tinyxml.h>

#include "platform/FileUtils.h"

namespace eng {

namespace {

// TinyXML never steps more than a four-byte sequence at once.
constexpr std::size_t kPadding = 8;

void normalizeNewlines(std::string& s) {
    std::string out;
    out.reserve(s.size() + kPadding);
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\r') {
            out += s[i];
        } else {
            out += '\n';
            // CR LF gives one LF and so does a lone CR: "a\r\r\nb" becomes "a\n\nb".
            if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
        }
    }
    s.swap(out);
}

}  // namespace

bool isValidUtf8(const std::string& s, std::size_t* badOffset) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const std::size_t n = s.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned c = p[i];
        std::size_t len = 0;
        unsigned lo = 0x80, hi = 0xBF;  // allowed range of the second byte
        if (c < 0x80)
            len = 1;
        else if (c >= 0xC2 && c <= 0xDF)
            len = 2;
        else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            // The narrower second byte refuses overlong forms (E0 80, F0 80), surrogates (ED A0)
            // and values above U+10FFFF (F4 90).
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        }
        // len is still 0 for a stray continuation byte, C0, C1 or F5 and up; a sequence cut short
        // by the end fails here, before its missing bytes are read.
        bool ok = len > 0 && i + len <= n;
        for (std::size_t k = 1; ok && k < len; ++k) {
            const unsigned b = p[i + k];
            ok = k == 1 ? (b >= lo && b <= hi) : (b >= 0x80 && b <= 0xBF);
        }
        if (!ok) {
            if (badOffset) *badOffset = i;
            return false;
        }
        i += len;
    }
    return true;
}

bool parseXml(TiXmlDocument& doc, std::string text, std::string& error) {
    doc.Clear();
    std::size_t bad = 0;
    if (!isValidUtf8(text, &bad)) {
        error = "not valid UTF-8 at byte " + std::to_string(bad);
        return false;
    }
    // Has to run before the padding, which adds zeros itself; the parser takes a C string and
    // would stop at the first one.
    if (text.find('\0') != std::string::npos) {
        error = "holds a zero byte";
        return false;
    }
    normalizeNewlines(text);
    text.append(kPadding, '\0');
    doc.Parse(text.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    if (doc.Error()) {
        error = std::string(doc.ErrorDesc() ? doc.ErrorDesc() : "bad XML") + " at row " +
                std::to_string(doc.ErrorRow());
        doc.Clear();
        return false;
    }
    return true;
}

bool loadXmlFile(TiXmlDocument& doc, const std::string& path, std::string& error) {
    doc.Clear();
    std::string data;
    const FileRead r = FileUtils::readRegularFile(path, data, FileUtils::kMaxDataFileBytes);
    if (r != FileRead::ok) {
        error = FileUtils::describe(r, FileUtils::kMaxDataFileBytes);
        return false;
    }
    return parseXml(doc, std::move(data), error);
}

}  // namespace eng
