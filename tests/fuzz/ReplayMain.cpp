// Runs a fuzz target's entry point over files and folders named on the
// command line, without libFuzzer: the regression test replays a target's
// corpus (its seeds and the inputs that once found a fault), and valgrind
// runs the readers that reach TinyXML (an uninstrumented library the
// sanitizers cannot see into). A named path that is missing, or a folder
// without a file, exits with status 2: a test that replays nothing passes
// for the wrong reason.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path p = argv[i];
        const std::size_t before = files.size();
        std::error_code ec;
        if (std::filesystem::is_directory(p, ec)) {
            for (const auto& e : std::filesystem::directory_iterator(p, ec))
                if (e.is_regular_file()) files.push_back(e.path());
        } else if (std::filesystem::is_regular_file(p, ec)) {
            files.push_back(p);
        }
        if (files.size() == before) {
            std::fprintf(stderr, "replay: no inputs in %s\n", argv[i]);
            return 2;
        }
    }
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("replayed %zu inputs\n", files.size());
    return 0;
}
