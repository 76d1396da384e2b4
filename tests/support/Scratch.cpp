/*
 * Keeps one scratch folder per process, made by the first scratchDir() call and removed at exit.
 */
#include "support/Scratch.h"

#include <unistd.h>

namespace {

struct ScratchFolder {
    std::filesystem::path path;
    pid_t owner = 0;
    ScratchFolder() {
        owner = ::getpid();
        path = std::filesystem::path(PT_BINARY_DIR) / "scratch" / std::to_string(owner);
        std::filesystem::remove_all(path);  // a pid reused from an earlier run
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() {
        // The error code keeps a failed removal from throwing out of the destructor; the pid test
        // spares the parent's folder when a forked child exits.
        std::error_code ec;
        if (::getpid() == owner) std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

const std::filesystem::path& scratchDir() {
    static ScratchFolder folder;
    return folder.path;
}

std::string scratchFile(const std::string& name) {
    const std::filesystem::path p = scratchDir() / name;
    std::filesystem::create_directories(p.parent_path());
    return p.string();
}
