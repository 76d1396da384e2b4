// Runs the built desktop game as a separate process, offscreen, and reads
// back what it printed and the screenshots it took.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sdl/SdlImage.h"

namespace gametest {

struct Result {
    int exitCode = -1;
    std::string out, err;
};

inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeFile(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// A fresh folder under the temp directory, removed with the object.
struct TempDir {
    std::filesystem::path path;
    explicit TempDir(const std::string& name) {
        path = std::filesystem::temp_directory_path() / ("pt_app_" + name + "_" + std::to_string(getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};

// Runs plumtwist with the arguments in cwd. The child's leak check is off:
// at exit Mesa unloads its driver, and the checker then blames the driver's
// own leftovers on unnamed modules it cannot suppress.
// `asanOptions` adds to the sanitizer's options (a memory measurement wants a
// small quarantine, or freed blocks count as resident); `shell` runs before
// the game in the same shell (e.g. a ulimit).
// A run without --data-dir gets a default data directory of its own under cwd:
// the shared default would meet other runs' one-copy lock (exit 4) and write
// into the developer's own profile.
inline Result runGame(const std::string& args, const std::filesystem::path& cwd,
                      const std::string& asanOptions = "", const std::string& shell = "") {
    const std::string bin = std::string(PT_BINARY_DIR) + "/plumtwist";
    Result r;
    std::string cmd = "cd '" + cwd.string() + "' && " + (shell.empty() ? "" : shell + " && ") +
                      "XDG_DATA_HOME='" + (cwd / "xdg-data").string() + "' ASAN_OPTIONS=detect_leaks=0" +
                      asanOptions + " '" + bin + "' " + args + " > out.txt 2> err.txt";
    int status = std::system(cmd.c_str());
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = readFile(cwd / "out.txt");
    r.err = readFile(cwd / "err.txt");
    return r;
}

// Exit code 3: the machine has no offscreen OpenGL ES 2 (EGL) context.
#define PT_SKIP_WITHOUT_OFFSCREEN(r) \
    if ((r).exitCode == 3) GTEST_SKIP() << "no offscreen OpenGL ES 2 context: " << (r).err

struct Shot {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;  // top row first
    bool ok() const { return w > 0; }
    // Mean colour of the (2r+1)^2 patch around a design point (origin bottom-left).
    std::array<double, 3> mean(float x, float y, int r = 3) const {
        std::array<double, 3> sum{0, 0, 0};
        int n = 0;
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                int px = int(x) + dx, py = h - 1 - int(y) + dy;
                if (px < 0 || py < 0 || px >= w || py >= h) continue;
                const uint8_t* p = &rgba[(std::size_t(py) * w + px) * 4];
                for (int c = 0; c < 3; ++c) sum[c] += p[c];
                ++n;
            }
        for (double& s : sum) s /= n > 0 ? n : 1;
        return sum;
    }
};

inline Shot loadShot(const std::filesystem::path& p) {
    Shot s;
    std::string bytes = readFile(p);
    eng::DecodedImage img;
    if (eng::decodeImageWithSdl(std::vector<uint8_t>(bytes.begin(), bytes.end()), img)) {
        s.w = img.width;
        s.h = img.height;
        s.rgba = std::move(img.rgba);
    }
    return s;
}

}  // namespace gametest
