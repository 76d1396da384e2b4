// Handing outside text to TinyXML safely.
//
// Hazard: TinyXML 2.6 steps over a whole UTF-8 sequence by its lead byte, so
// a sequence cut off by the end of the text makes it read past the buffer.
// Every document that comes from a file goes through parseXml, which refuses
// text that is not valid UTF-8 and leaves zero bytes after the end.
#pragma once

#include <string>

class TiXmlDocument;

namespace eng {

// true when s is well-formed UTF-8 (no overlong forms, surrogates or code
// points above U+10FFFF). At a failure, *badOffset gets the byte offset.
bool isValidUtf8(const std::string& s, std::size_t* badOffset = nullptr);

// Parses text into doc as TinyXML's LoadFile would ("\r\n" and a lone "\r"
// read as "\n"). false with error set when the text is not valid UTF-8, holds
// a zero byte, or does not parse; doc is then cleared.
bool parseXml(TiXmlDocument& doc, std::string text, std::string& error);

// Reads the file at path and parses it as parseXml does; only a regular file
// is read. false with error set when it cannot be read or parsed.
bool loadXmlFile(TiXmlDocument& doc, const std::string& path, std::string& error);

}  // namespace eng
