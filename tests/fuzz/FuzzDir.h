// A fresh data directory for one fuzz input, removed when it goes. Inputs
// never share files: a profile one input left would change the next run.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

struct FuzzDir {
    FuzzDir() {
        char pattern[] = "/tmp/pt-fuzz-XXXXXX";
        if (!::mkdtemp(pattern)) std::abort();
        path = pattern;
    }
    ~FuzzDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    FuzzDir(const FuzzDir&) = delete;
    FuzzDir& operator=(const FuzzDir&) = delete;

    std::string file(const std::string& name) const { return path + "/" + name; }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(file(name), std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string path;
};

// A finding: says what broke on stderr and stops, so libFuzzer keeps the input.
[[noreturn]] inline void fuzzFault(const char* what) {
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}
