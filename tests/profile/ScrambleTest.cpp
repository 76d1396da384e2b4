// The scrambled file format and Encrypt / Decrypt on disk.
#include <string>

#include "ProfileFixture.h"

namespace {

using ScrambleTest = ProfileDirTest;

std::string allBytes(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 7 + 3) & 0xFF);
    return s;
}

TEST_F(ScrambleTest, EncryptThenDecryptGivesTheSameBytes) {
    // Sizes around the key length and the 512-byte read buffer.
    for (std::size_t n : {0u, 1u, 2u, 3u, 4u, 511u, 512u, 513u, 1537u}) {
        SCOPED_TRACE(n);
        const std::string original = allBytes(n);
        write(original, "f");
        ASSERT_EQ(OverallSituation::Encrypt(path("f"), profileScrambleKey(), path("t")), 0);
        EXPECT_EQ(read("f").size(), n + 4);
        ASSERT_EQ(OverallSituation::Decrypt(path("f"), profileScrambleKey(), path("t")), 0);
        EXPECT_EQ(read("f"), original);
        EXPECT_FALSE(exists("t")) << "temporary file left behind";
    }
}

TEST_F(ScrambleTest, LayoutIsMarkerThenPayloadWithTheKeyPhaseRestarted) {
    const std::string key = "abc";
    const std::string payload = "<?xml?>";  // 7 bytes: not a multiple of the key
    write(payload, "f");
    ASSERT_EQ(OverallSituation::Encrypt(path("f"), key, path("t")), 0);
    const std::string disk = read("f");
    ASSERT_EQ(disk.size(), 4 + payload.size());
    const std::string& marker = profileMarkerBlock();
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(disk[i], static_cast<char>(marker[i] ^ key[i % 3])) << "marker byte " << i;
    // Payload byte 0 goes with key character 0, not with the phase the
    // marker left off at (4 % 3 = 1).
    for (std::size_t j = 0; j < payload.size(); ++j)
        EXPECT_EQ(disk[4 + j], static_cast<char>(payload[j] ^ key[j % 3])) << "payload byte " << j;
}

TEST_F(ScrambleTest, DecryptLeavesAFileWithoutTheMarkerAsItIs) {
    const std::string plain = installedBytes();
    write(plain, "f");
    EXPECT_EQ(OverallSituation::Decrypt(path("f"), profileScrambleKey(), path("t")), 1);
    EXPECT_EQ(read("f"), plain);
    // Scrambled with another key: not ours either.
    write(profile_storage::scramble(plain, "zzz"), "g");
    EXPECT_EQ(OverallSituation::Decrypt(path("g"), profileScrambleKey(), path("t")), 1);
    // Shorter than the marker.
    write("ab", "h");
    EXPECT_EQ(OverallSituation::Decrypt(path("h"), profileScrambleKey(), path("t")), 1);
    EXPECT_EQ(read("h"), "ab");
}

TEST_F(ScrambleTest, MissingFileAndUnwritableTemporaryFile) {
    EXPECT_EQ(OverallSituation::Encrypt(path("none"), profileScrambleKey(), path("t")), -1);
    EXPECT_EQ(OverallSituation::Decrypt(path("none"), profileScrambleKey(), path("t")), -1);
    EXPECT_FALSE(exists("none"));

    // The temporary file cannot be created: the file keeps its bytes.
    write("payload", "f");
    EXPECT_EQ(OverallSituation::Encrypt(path("f"), profileScrambleKey(), path("no/such/dir/t")), -2);
    EXPECT_EQ(read("f"), "payload");
}

}  // namespace
