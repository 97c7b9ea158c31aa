// Sound files from outside: only WAVE files whose every size lies within the file reach the
// decoder, and each is read once.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "toolkit/testing/headless.h"
#include "toolkit/wave.h"

namespace {

void put32(std::string& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        // Lowest byte first, as RIFF wants it. The four bytes must already exist, since this
        // overwrites and does not extend.
        b[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
    }
}

// RIFF header, a 16-byte PCM format chunk, a padded odd "LIST" chunk and `samples` bytes of data.
std::string wave(std::uint32_t samples) {
    // The zeros after each chunk name are room for sizes filled in below. The offsets are fixed:
    // format size at 16, LIST at 36 with its size at 40, data at 48 with its size at 52, samples
    // from 56.
    std::string w = "RIFF0000WAVEfmt 0000" + std::string(16, '\0') + "LIST0000abc" + '\0' +
                    "data0000" + std::string(samples, '\x80');
    put32(w, 4, static_cast<std::uint32_t>(w.size() - 8));
    put32(w, 16, 16);
    w[20] = 1;  // PCM
    w[22] = 1;  // mono
    // The size says 3 although 4 bytes follow: RIFF pads an odd chunk to an even length without
    // counting the pad byte.
    put32(w, 36 + 4, 3);
    put32(w, 48 + 4, samples);
    return w;
}

TEST(Wave, OnlyFilesWhoseSizesFitReachTheDecoder) {
    const std::string good = wave(100);
    auto with = [&](std::size_t at, std::uint32_t v) {
        std::string w = good;
        put32(w, at, v);
        return w;
    };
    // The unchanged file must pass first, or the refusals below would prove nothing about the
    // damage.
    ASSERT_TRUE(tk::wave_well_formed(good));
    EXPECT_TRUE(tk::wave_well_formed(good + "trailing bytes after the RIFF body"));
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The good file has 156 bytes. Data of 101 bytes from offset 56 would end at 157, one too far.
    // A format size of 0xFFFFFFF0 added to offset 20 in 32 bits would wrap round to 4 and seem to
    // fit.
    const std::vector<Case> bad = {
        {"empty", ""},
        {"not RIFF", "RIFX" + good.substr(4)},
        {"not WAVE", good.substr(0, 8) + "AVI " + good.substr(12)},
        {"RIFF size past the end", with(4, static_cast<std::uint32_t>(good.size()))},
        {"RIFF size 4 GB", with(4, 0xFFFFFFFFu)},
        {"RIFF size shorter than its own header",
         good.substr(0, 4) + std::string("\x03\0\0\0WAVE", 8)},
        {"data size 4 GB", with(52, 0xFFFFFFFFu)},
        {"data one byte past the end", with(52, 101)},
        {"format chunk too short", with(16, 8)},
        {"format chunk past the end", with(16, 0xFFFFFFF0u)},
        {"other chunk past the end", with(40, 0x7FFFFFFFu)},
        {"no data chunk", good.substr(0, 48)},
        {"cut inside the data", good.substr(0, good.size() - 1)},
        {"data before format",
         [&] {
             // The sizes are all right in this one, so the order of the chunks is the only reason
             // to refuse it.
             std::string w = "RIFF0000WAVEdata0400\x80\x80\x80\x80" + good.substr(12, 24);
             put32(w, 4, static_cast<std::uint32_t>(w.size() - 8));
             put32(w, 16, 4);
             return w;
         }()},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(tk::wave_well_formed(c.bytes));
    }
}

TEST(Wave, ApplicationReadsEachSoundFileOnceAndRefusesDamagedOnes) {
    const auto dir = std::filesystem::temp_directory_path() / "dk_wave_test";
    std::filesystem::create_directories(dir);
    {
        std::ofstream(dir / "good.wav", std::ios::binary) << wave(10);
        std::ofstream(dir / "bad.wav", std::ios::binary) << "RIFF\xFF\xFF\xFF\xFFWAVE";
    }
    tk::testing::HeadlessBackend backend;
    tk::Application app(backend, std::make_unique<tk::DiskFiles>(dir));
    // Each round plays good, bad and missing in that order, so entries 0, 3 and 6 of the file
    // records are the good one.
    for (int i = 0; i < 3; ++i) {
        app.play_file("good.wav", false);
        app.play_file("bad.wav", true);
        app.play_file("missing.wav", false);
    }
    std::vector<tk::testing::SoundRecord> files;
    int defaults = 0;
    for (const auto& r : backend.recorded_sound().played) {
        if (r.file) {
            files.push_back(r);
        } else {
            defaults += r.source == tk::kDefaultSound ? 1 : 0;
        }
    }
    // Nine plays leave nine records; the assert guards the indexing below.
    ASSERT_EQ(files.size(), 9u);
    EXPECT_TRUE(files[0].accepted);
    EXPECT_FALSE(files[1].accepted);
    EXPECT_FALSE(files[2].accepted);
    EXPECT_TRUE(files[6].accepted);
    // Two refused files in each of three rounds.
    EXPECT_EQ(defaults, 6);  // in place of each refused one
    // One read for each name over nine plays: a damaged or missing file is not tried again.
    EXPECT_EQ(backend.recorded_sound().reads, 3);
    std::filesystem::remove_all(dir);
}

}  // namespace
