// The readers that reach TinyXML, run under valgrind (TinyXML is not built
// with the sanitizers, so only valgrind sees its reads). Feeds every file
// named on the command line through the one parse path, then the cut-off
// UTF-8 document that made TinyXML read past its buffer. Files after "--"
// may be refused (broken fixtures); those before must parse. Exit 0 when
// they do and the cut-off document is refused.
#include <tinyxml.h>

#include <cstdio>
#include <string>

#include "platform/PlistParser.h"
#include "platform/XmlText.h"

int main(int argc, char** argv) {
    int bad = 0, files = 0;
    bool mayFail = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--") {
            mayFail = true;
            continue;
        }
        ++files;
        TiXmlDocument doc;
        std::string error;
        if (!eng::loadXmlFile(doc, argv[i], error) && !mayFail) {
            std::fprintf(stderr, "%s: %s\n", argv[i], error.c_str());
            ++bad;
        }
    }
    const std::string cut = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>") + '\xF0';
    TiXmlDocument doc;
    std::string error;
    if (eng::parseXml(doc, cut, error)) ++bad;
    eng::PlistValue value;
    if (eng::parsePlist(cut, value, error)) ++bad;
    std::printf("%d files read, %d problems\n", files, bad);
    return bad ? 1 : 0;
}
