// The profile's load and save round trip: the input is the file found in the
// data directory, plain or (first byte odd) scrambled as the game writes it.
// Whatever it holds, loading never crashes and the save that follows is a
// scrambled, well-formed profile that loads back to the same save.
#include <tinyxml.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzDir.h"
#include "platform/FileUtils.h"
#include "platform/HostData.h"
#include "platform/Log.h"
#include "profile/OverallSituation.h"
#include "profile/ProfileSettings.h"
#include "profile/ProfileStorage.h"

namespace ps = profile_storage;

namespace {

std::string saveAndRead(const FuzzDir& dir) {
    OverallSituation::getInstance()->savefile();
    OverallSituation::destroyInstance();
    return dir.read("PermanentData.xml");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    eng::setLogQuiet(true);
    eng::FileUtils::getInstance()->setPackageRoot(PT_ASSETS_DIR);
    FuzzDir dir;
    XMLRources = dir.path;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const bool scramble = size > 0 && (data[0] & 1);
    dir.write("PermanentData.xml", scramble ? ps::scramble(bytes.substr(1), profileScrambleKey()) : bytes);

    OverallSituation::destroyInstance();
    const std::string first = saveAndRead(dir);
    std::string plain;
    if (!ps::unscramble(first, profileScrambleKey(), plain)) fuzzFault("the saved profile is not scrambled");
    TiXmlDocument doc;
    doc.Parse(plain.c_str());
    if (doc.Error() || !doc.RootElement()) fuzzFault("the saved profile does not parse");
    if (saveAndRead(dir) != first) fuzzFault("loading the saved profile and saving it again changed it");
    XMLRources.clear();
    return 0;
}
