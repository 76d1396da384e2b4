// The desktop game under LeakSanitizer, with no suppression at all: through
// the home screen, the map, its dialogs and the settings, and a level played
// with coin packs bought and the pause dialog opened.
//
// At exit SDL unloads the EGL library and with it Mesa's driver; the driver's
// blocks, still held by its globals until then, look leaked from code that is
// gone, and the checker can neither name nor suppress them. Kept loaded (by
// preloading it), the driver leaves no report, so nothing is suppressed.
#include <link.h>

#include <cstring>

#include "GameProcess.h"

using namespace gametest;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLeakChecked = true;
#else
constexpr bool kLeakChecked = false;
#endif

// The path of the first library loaded into this process whose name holds `part`.
std::string loadedLibrary(const char* part) {
    struct Find {
        const char* part;
        std::string path;
    } find{part, {}};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto* f = static_cast<Find*>(data);
            if (info->dlpi_name && std::strstr(info->dlpi_name, f->part)) {
                f->path = info->dlpi_name;
                return 1;
            }
            return 0;
        },
        &find);
    return find.path;
}

std::string levelScript() {
    std::string s = "wait 1.5\n";
    for (int i = 0; i < 4; ++i)
        s += "buy 0\nwait 0.2\ndragcell " + std::to_string(i) + " 2 " + std::to_string(i) + " 3\nwait 1.5\n";
    return s + "key back\nwait 0.8\nkey back\nwait 0.8\nquit\n";
}

}  // namespace

TEST(Leaks, TheDesktopGameLeavesNothingLeakedOnItsScreensAndInALevel) {
    if (!kLeakChecked) GTEST_SKIP() << "not built with the sanitizers";
    const std::string asan = loadedLibrary("libasan.so");
    const std::string libc = loadedLibrary("libc.so");
    if (asan.empty() || libc.empty()) GTEST_SKIP() << "the sanitizer runtime is linked in statically";
    const std::filesystem::path driver = std::filesystem::path(libc).parent_path() / "dri/swrast_dri.so";
    if (!std::filesystem::exists(driver)) GTEST_SKIP() << "no Mesa driver at " << driver;
    // The sanitizer's runtime must come first; the EGL libraries SDL loads
    // and unloads keep the driver's blocks reachable while they stay.
    const std::string keep =
        "export LD_PRELOAD='" + asan + " " + driver.string() + " libEGL_mesa.so.0 libEGL.so.1' LSAN_OPTIONS=";

    const std::string source = PT_SOURCE_DIR;
    struct Run {
        const char* what;
        std::string script;
        std::string args;
    };
    const Run runs[] = {
        {"screens", readFile(source + "/docs/screens.script"), ""},
        {"dialogs", readFile(source + "/tests/app/scripts/dialogs.script"), ""},
        {"a level with purchases", levelScript(), "--level 6 --store approve "},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.what);
        TempDir dir("leaks");
        writeFile(dir.path / "run.script", run.script);
        Result r =
            runGame("--offscreen --fixed-step --seed 1 --data-dir data " + run.args + "--script run.script",
                    dir.path, ":detect_leaks=1", keep);
        PT_SKIP_WITHOUT_OFFSCREEN(r);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err.find("LeakSanitizer"), std::string::npos) << r.err;
    }
}
