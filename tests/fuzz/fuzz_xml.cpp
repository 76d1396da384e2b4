// The one path every XML reader takes (levels, profile, sprite sheets,
// particle lists): UTF-8 check, padding, TinyXML, then the property-list
// reader on top.
#include <tinyxml.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/PlistParser.h"
#include "platform/XmlText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    TiXmlDocument doc;
    std::string error;
    eng::parseXml(doc, text, error);
    eng::PlistValue value;
    eng::parsePlist(text, value, error);
    eng::Rect r;
    eng::parsePlistRect(text, r);
    eng::Vec2 v;
    eng::parsePlistVec2(text, v);
    return 0;
}
