// The built-in pictures and sounds: every name the game asks for is there, with the kind,
// size and transparency of the layout tables; the sounds decode, have their lengths and
// levels, and the background tracks loop without a step.
#include <SDL.h>
#include <ebur128.h>
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "toolkit/resources.h"

namespace {

using tk::ResourceKind;

// One expected picture. `alpha` is compared for PNG alone, and `name` doubles as the test's name,
// so it must be unique and hold only letters, digits and underscores.
struct PictureCase {
    std::string name;
    ResourceKind kind;
    int width;
    int height;
    bool alpha;
};

std::vector<PictureCase> picture_cases() {
    std::vector<PictureCase> c;
    const auto P = ResourceKind::Png;
    const auto J = ResourceKind::Jpeg;
    const auto B = ResourceKind::Bitmap;
    c.push_back({"A", P, 330, 39, true});
    c.push_back({"B", P, 330, 40, true});
    c.push_back({"C", P, 330, 40, true});
    c.push_back({"D", P, 330, 39, true});
    c.push_back({"Az", P, 330, 39, true});
    c.push_back({"Bz", P, 330, 40, true});
    c.push_back({"Cz", P, 330, 40, true});
    c.push_back({"Dz", P, 330, 39, true});
    c.push_back({"Aok", P, 330, 39, true});
    c.push_back({"Bok", P, 330, 40, true});
    c.push_back({"Cok", P, 330, 39, true});
    c.push_back({"Dok", P, 330, 39, true});
    c.push_back({"czyscioch", P, 830, 190, true});
    // The frames share the size of "czyscioch", because the last of them is later compared with it
    // byte by byte.
    for (int k = 1; k <= 25; ++k) {
        c.push_back({"klatka" + std::to_string(k), P, 830, 190, true});
    }
    // Three stems by three endings give nine names, from "nowa_gra" to "ustawienia_nie".
    for (const char* m : {"nowa_gra", "o_programie", "ustawienia"}) {
        for (const char* s : {"", "_naj", "_nie"}) {
            c.push_back({std::string(m) + s, P, 177, 25, false});
        }
    }
    c.push_back({"wyjdz", P, 177, 25, false});
    c.push_back({"wyjdz_naj", P, 177, 25, false});
    c.push_back({"zrezygnuj", P, 177, 28, false});
    c.push_back({"zrezygnuj_naj", P, 177, 28, false});
    c.push_back({"tlo", P, 450, 450, false});
    c.push_back({"o_pro", P, 450, 48, false});
    c.push_back({"ustaw", P, 450, 48, false});
    c.push_back({"ok", P, 89, 25, false});
    c.push_back({"ok_naj", P, 89, 25, false});
    for (const char* s : {"", "_naj", "_wcis"}) {
        c.push_back({std::string("komunikat_ok") + s, P, 89, 25, true});
    }
    c.push_back({"glosnosc", P, 280, 44, true});
    c.push_back({"glosnosc_wyl", P, 280, 44, true});
    c.push_back({"glosnosc_kreska", P, 11, 20, true});
    c.push_back({"glosnosc_kreska_nie", P, 11, 20, true});
    // Both ends count: thirteen pictures, "tabela_0" to "tabela_12". The lookup test relies on
    // "tabela_13" being absent.
    for (int k = 0; k <= 12; ++k) {
        c.push_back({"tabela_" + std::to_string(k), J, 191, 282, false});
    }
    for (int k = 1; k <= 8; ++k) {
        c.push_back({"zdjecie" + std::to_string(k), J, 830, 545, false});
    }
    for (const char* l : {"tel", "pub", "fif"}) {
        for (const char* s : {"_non", "_on", "_off"}) {
            c.push_back({std::string(l) + s, B, 62, 39, false});
        }
    }
    c.push_back({"black", B, 5, 5, false});
    c.push_back({"panel", P, 194, 768, false});
    c.push_back({"logo", P, 860, 177, true});
    c.push_back({"dol", P, 830, 81, false});
    c.push_back({"telefon_tlo", P, 236, 147, true});
    c.push_back({"publika_tlo", P, 167, 258, true});
    c.push_back({"slupek", B, 26, 200, false});
    c.push_back({"gora", B, 26, 3, false});
    c.push_back({"stopka", B, 26, 3, false});
    c.push_back({"ikona", P, 256, 256, true});
    return c;
}

// PNG keeps its numbers high byte first. Each byte is widened to unsigned before the shift, so a
// top byte of 0x80 or more does not overflow an int.
std::uint32_t be32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           p[3];
}
// BMP keeps its numbers low byte first. The result is signed because a bitmap's height may be
// negative.
std::int32_t le32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) |
                                     (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24));
}

// What a picture's own bytes say of it. `valid` stays false until a reader below has found its
// size, so a failed read cannot pass for a picture.
struct Header {
    int width = -1, height = -1;
    bool alpha = false;
    bool valid = false;
};

// Reads only the container's fields and decodes no pixels, so a picture with a sound header and
// damaged data would still pass here.
Header read_header(const tk::Resource& r) {
    Header h;
    const std::uint8_t* d = r.data.data();
    const std::size_t n = r.data.size();
    switch (r.kind) {
        case ResourceKind::Png: {
            static const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
            // 33 bytes are the 8 of the signature and the whole IHDR chunk: 4 of length, 4 of
            // type, 13 of data and 4 of checksum. Every fixed offset read below lies within them.
            if (n < 33 || std::memcmp(d, sig, 8) != 0 || std::memcmp(d + 12, "IHDR", 4) != 0) {
                return h;
            }
            h.width = static_cast<int>(be32(d + 16));
            h.height = static_cast<int>(be32(d + 20));
            // The colour type follows width, height and bit depth. 4 is grey with alpha and 6 is
            // RGB with alpha; the other types can be transparent only through tRNS.
            const int colour = d[25];
            h.alpha = colour == 4 || colour == 6;
            // a tRNS chunk would also give transparency
            for (std::size_t p = 8; p + 8 <= n;) {
                const std::uint32_t len = be32(d + p);
                if (std::memcmp(d + p + 4, "tRNS", 4) == 0) {
                    h.alpha = true;
                }
                // A chunk's length counts its data alone; the 12 are its length, type and checksum
                // fields. From 8, an IHDR of 13 bytes leads to the next chunk at 33.
                p += 12 + len;
            }
            h.valid = true;
            return h;
        }
        case ResourceKind::Jpeg: {
            if (n < 4 || d[0] != 0xFF || d[1] != 0xD8) {
                return h;
            }
            // Starts behind the two-byte start marker. The bound keeps `d[p + 8]`, the last byte
            // read for a frame header, inside the data.
            for (std::size_t p = 2; p + 9 < n;) {
                if (d[p] != 0xFF) {
                    return h;
                }
                const int marker = d[p + 1];
                const std::size_t len = (std::size_t{d[p + 2]} << 8) | d[p + 3];
                // C0 to C2 open the baseline, extended and progressive frames. Behind the marker
                // come two bytes of length and one of precision, then height before width.
                if (marker >= 0xC0 && marker <= 0xC2) {
                    h.height = (d[p + 5] << 8) | d[p + 6];
                    h.width = (d[p + 7] << 8) | d[p + 8];
                    h.valid = true;
                    return h;
                }
                // Here the length includes its own two bytes but not the marker: a segment at 2
                // with length 16 is followed by one at 20.
                p += 2 + len;
            }
            return h;
        }
        case ResourceKind::Bitmap: {
            // 54 bytes are the file header (14) and the basic info header (40). Only 24 bits per
            // pixel is accepted, which the row size below assumes.
            if (n < 54 || d[0] != 'B' || d[1] != 'M' || d[28] != 24 || d[29] != 0) {
                return h;
            }
            h.width = le32(d + 18);
            // A negative height means the rows are stored from the top down; the picture is as
            // tall either way.
            h.height = std::abs(le32(d + 22));
            // Rows are padded to a multiple of four bytes: a width of 62 takes 186 bytes and is
            // stored in 188, a width of 5 takes 15 and is stored in 16.
            const int row = (h.width * 3 + 3) & ~3;
            // The offset of the pixels plus all rows must fit, so a truncated bitmap is invalid.
            // With pixels at 54, 62 by 39 needs 54 + 188 * 39 = 7386 bytes.
            h.valid = n >= static_cast<std::size_t>(le32(d + 10)) +
                               static_cast<std::size_t>(row) * h.height;
            return h;
        }
        default:
            return h;
    }
}

// Matches letter for letter, unlike `tk::find_resource`, so a table entry spelled in another case
// counts as missing. Null when there is none.
const tk::Resource* exact(const std::string& name) {
    for (const tk::Resource& r : tk::builtin_resources()) {
        if (r.name == name) {
            return &r;
        }
    }
    return nullptr;
}

class Pictures : public ::testing::TestWithParam<PictureCase> {};

TEST_P(Pictures, PresentWithKindSizeAndTransparency) {
    const PictureCase& c = GetParam();
    const tk::Resource* r = exact(c.name);
    ASSERT_NE(r, nullptr) << c.name;
    EXPECT_EQ(r->kind, c.kind) << c.name;
    Header h = read_header(*r);
    ASSERT_TRUE(h.valid) << c.name;
    EXPECT_EQ(h.width, c.width) << c.name;
    EXPECT_EQ(h.height, c.height) << c.name;
    if (c.kind == ResourceKind::Png) {
        EXPECT_EQ(h.alpha, c.alpha) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(All, Pictures, ::testing::ValuesIn(picture_cases()),
                         [](const ::testing::TestParamInfo<PictureCase>& i) {
                             return i.param.name;
                         });

TEST(Resources, NamesAreUniqueAndNoneIsEmpty) {
    std::set<std::string> names;
    for (const tk::Resource& r : tk::builtin_resources()) {
        std::string lower(r.name);
        // Folds ASCII letters only. Names that differ just in case must collide here, since a
        // lookup that ignores case could not tell them apart.
        std::transform(lower.begin(), lower.end(), lower.begin(), [](char ch) {
            return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch + 32) : ch;
        });
        EXPECT_TRUE(names.insert(lower).second) << r.name;
        EXPECT_GT(r.data.size(), 20u) << r.name;
    }
}

TEST(Resources, LookupIgnoresCase) {
    const tk::Resource* w = tk::find_resource("WAV_WSTEP", ResourceKind::Wave);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->name, "wav_wstep");
    // Pointers are compared: the lookup has to return the very entry that `exact` finds, not
    // merely one like it.
    EXPECT_EQ(tk::find_resource("TEL_NON", ResourceKind::Bitmap), exact("tel_non"));
    EXPECT_EQ(tk::find_resource("Tabela_12", ResourceKind::Jpeg), exact("tabela_12"));
    EXPECT_EQ(tk::find_resource("aok"), exact("Aok"));
    EXPECT_EQ(tk::find_resource("bZ"), exact("Bz"));
    EXPECT_EQ(tk::find_resource("d"), exact("D"));
    // The name exists but as a JPEG, so asking for another kind must give null, not the nearest
    // match.
    EXPECT_EQ(tk::find_resource("tabela_12", ResourceKind::Png), nullptr);
    EXPECT_EQ(tk::find_resource("tabela_13"), nullptr);
}

// ---- pixels

struct Pixels {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    // Rows lie one after another, four bytes a pixel: (2, 1) in a picture 830 wide starts at byte
    // 4 * (830 + 2) = 3328. Nothing is checked, so callers keep x and y inside.
    const std::uint8_t* at(int x, int y) const {
        return rgba.data() + 4 * (static_cast<std::size_t>(y) * w + x);
    }
};

// An empty `rgba` is the sign of failure, whether the name is missing or the data bad. The size
// may be set even then, so callers test the pixels.
Pixels decode_png(const std::string& name) {
    const tk::Resource* r = exact(name);
    Pixels p;
    if (r == nullptr) {
        return p;
    }
    png_image img;
    // libpng's simplified reader wants the structure zeroed and its version set before the first
    // call.
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, r->data.data(), r->data.size())) {
        return p;
    }
    // Must be set before the buffer is sized, since PNG_IMAGE_SIZE depends on it. Whatever the
    // file's colour type, the pixels come out as four bytes each.
    img.format = PNG_FORMAT_RGBA;
    p.w = static_cast<int>(img.width);
    p.h = static_cast<int>(img.height);
    p.rgba.resize(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, p.rgba.data(), 0, nullptr)) {
        p.rgba.clear();
    }
    return p;
}

TEST(QuestionArea, LastOpeningFrameIsTheEmptyArea) {
    Pixels a = decode_png("klatka25"), b = decode_png("czyscioch");
    ASSERT_FALSE(a.rgba.empty());
    ASSERT_FALSE(b.rgba.empty());
    EXPECT_TRUE(a.rgba == b.rgba);
}

TEST(QuestionArea, FirstOpeningFrameIsNearlyEmptyAndFramesGrow) {
    // The share of pixels that are not fully transparent. It steps through the alpha bytes alone,
    // at 3, 7, 11 and so on; a faint pixel counts as much as a solid one.
    auto covered = [](const Pixels& p) {
        std::size_t n = 0;
        for (std::size_t i = 3; i < p.rgba.size(); i += 4) {
            n += p.rgba[i] > 0 ? 1 : 0;
        }
        return static_cast<double>(n) / (static_cast<double>(p.w) * p.h);
    };
    double last = covered(decode_png("klatka1"));
    EXPECT_LT(last, 0.05);
    // Samples every fifth frame, each against the one sampled before it; equal cover is allowed.
    // Afterwards `last` holds the cover of frame 25, which the two limits below judge.
    for (int k = 5; k <= 25; k += 5) {
        const double c = covered(decode_png("klatka" + std::to_string(k)));
        EXPECT_GE(c, last) << k;
        last = c;
    }
    // the photograph shows round the lozenges
    EXPECT_LT(last, 0.6);
    EXPECT_GT(last, 0.3);
}

TEST(QuestionArea, AnswerBoxesLineUpWithTheirLozenges) {
    struct Place {
        const char* name;
        int x, y;
    };
    // Top left corners of the boxes within the area. With boxes of 330 by at most 40, the furthest
    // pixel is at (751, 148), inside 830 by 190, so `at` is never asked for one outside.
    const Place places[] = {{"A", 85, 66}, {"B", 422, 65}, {"C", 85, 109}, {"D", 422, 109}};
    Pixels area = decode_png("czyscioch");
    ASSERT_FALSE(area.rgba.empty());
    for (const Place& p : places) {
        Pixels box = decode_png(p.name);
        ASSERT_FALSE(box.rgba.empty()) << p.name;
        std::size_t opaque = 0, same = 0;
        for (int y = 0; y < box.h; ++y) {
            for (int x = 0; x < box.w; ++x) {
                const std::uint8_t* b = box.at(x, y);
                // Half-transparent edge pixels take their final colour from what lies under them,
                // so only solid ones can be compared directly.
                if (b[3] != 255) {
                    continue;
                }
                ++opaque;
                const std::uint8_t* a = area.at(p.x + x, p.y + y);
                bool ok = a[3] == 255;
                for (int c = 0; c < 3; ++c) {
                    // Each colour channel may be off by 2 of 255, which lets rounding through but
                    // not a shifted or recoloured box.
                    ok = ok && std::abs(a[c] - b[c]) <= 2;
                }
                same += ok ? 1 : 0;
            }
        }
        // Without this floor a fully transparent box would pass the next check as 0 >= 0.
        EXPECT_GT(opaque, 500u) << p.name;
        // At least 99 in 100 solid pixels must agree, in whole numbers: of 12000, no more than 120
        // may differ.
        EXPECT_GE(same * 100, opaque * 99) << p.name;
        // the corners of a box are transparent, so the lozenge's pointed ends show
        EXPECT_EQ(box.at(0, 0)[3], 0) << p.name;
        EXPECT_EQ(box.at(box.w - 1, box.h - 1)[3], 0) << p.name;
    }
}

// ---- sounds

struct SoundCase {
    std::string name;
    double seconds;
    bool loop;
};

// Lengths are in seconds and are held to within 20 ms. The entries marked true also go through the
// join test.
std::vector<SoundCase> sound_cases() {
    return {{"wav_wstep", 29.5, false},      {"wav_tlo1", 13.8, true},
            {"wav_tlo2", 15.6, true},        {"wav_tlo3", 16.0, true},
            {"wav_pytanie", 5.75, false},    {"wav_zaznaczenie", 2.6, false},
            {"wav_dobra_odp", 3.9, false},   {"wav_zla_odp", 3.6, false},
            {"wav_gwar_tys", 6.5, false},    {"wav_milion", 23.0, false},
            {"wav_zrezygnuj", 3.15, false},  {"wav_telefon", 8.2, false},
            {"wav_publicznosc", 5.5, false}, {"wav_fifti", 1.0, false},
            {"wav_cisza", 0.07, false},      {"wav_domyslny", 0.4, false}};
}

// A `rate` of 0 means the sound did not decode; the length test checks it before dividing by it.
struct Decoded {
    int rate = 0;
    std::vector<std::int16_t> samples;
};

Decoded decode_wav(const tk::Resource& r) {
    Decoded d;
    SDL_AudioSpec wav_format;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(r.data.data(), static_cast<int>(r.data.size()));
    // The 1 hands `rw` to SDL, which closes it on failure too. SDL also expands the ADPCM, so the
    // samples arrive as 16-bit PCM.
    if (SDL_LoadWAV_RW(rw, 1, &wav_format, &buf, &len) == nullptr) {
        ADD_FAILURE() << r.name << ": " << SDL_GetError();
        return d;
    }
    EXPECT_EQ(wav_format.channels, 1) << r.name;
    EXPECT_EQ(wav_format.format, AUDIO_S16LSB) << r.name;
    d.rate = wav_format.freq;
    // `len` is in bytes, two to a sample. The samples are copied out because SDL's buffer is freed
    // before returning.
    d.samples.resize(len / 2);
    std::memcpy(d.samples.data(), buf, d.samples.size() * 2);
    SDL_FreeWAV(buf);
    return d;
}

class Sounds : public ::testing::TestWithParam<SoundCase> {};

TEST_P(Sounds, DecodeWithLengthAndLevel) {
    const SoundCase& c = GetParam();
    const tk::Resource* r = exact(c.name);
    ASSERT_NE(r, nullptr) << c.name;
    EXPECT_EQ(r->kind, ResourceKind::Wave);
    // mono IMA ADPCM, 4 bits
    ASSERT_GT(r->data.size(), 48u);
    // These offsets hold for a WAV whose format chunk comes first: the format tag is at 20 and the
    // bits per sample at 34. They are read from the raw file, as decoding hides both.
    EXPECT_EQ(r->data[20] | (r->data[21] << 8), 0x11) << c.name;
    EXPECT_EQ(r->data[34], 4) << c.name;
    Decoded d = decode_wav(*r);
    ASSERT_GT(d.rate, 0);
    EXPECT_EQ(d.rate, 22050);
    const double seconds = static_cast<double>(d.samples.size()) / d.rate;
    // 20 ms is 441 samples at 22050 Hz, room for the padding of the last ADPCM block.
    EXPECT_NEAR(seconds, c.seconds, 0.020) << c.name;
    int peak = 0;
    double sq = 0;
    for (std::int16_t s : d.samples) {
        // Widened to int, so -32768 gives 32768. A sample at either end of the range therefore
        // fails the clipping check below.
        peak = std::max(peak, std::abs(static_cast<int>(s)));
        sq += static_cast<double>(s) * s;
    }
    const double rms = std::sqrt(sq / static_cast<double>(d.samples.size())) / 32768.0;
    EXPECT_LT(peak, 32767) << c.name;
    if (c.name == "wav_cisza") {
        // The silent cue has to stay under about 1% of full scale. It is kept out of the loudness
        // checks, which expect an audible level.
        EXPECT_LT(peak, 330) << c.name;
    } else {
        EXPECT_GT(peak, 16000) << c.name;
        EXPECT_GT(rms, 0.03) << c.name;
        // Every cue as loud as the others (EBU R128 integrated), its true peak below -1 dBTP,
        // as the player hears it after decoding. A cue shorter than the 400 ms window is
        // measured in one window of silence.
        ebur128_state* st = ebur128_init(1, static_cast<unsigned long>(d.rate),
                                         EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK);
        ASSERT_NE(st, nullptr);
        ebur128_add_frames_short(st, d.samples.data(), d.samples.size());
        // Anything under half a second is filled up to 11025 samples. A cue of 0.4 s has about
        // 8820, so some 2205 zeros follow it into the same measurement.
        if (d.samples.size() < static_cast<std::size_t>(d.rate) / 2) {
            const std::vector<std::int16_t> cisza(static_cast<std::size_t>(d.rate) / 2 -
                                                  d.samples.size());
            ebur128_add_frames_short(st, cisza.data(), cisza.size());
        }
        double lufs = 0;
        double tp = 0;
        ebur128_loudness_global(st, &lufs);
        ebur128_true_peak(st, 0, &tp);
        // Both results are already in locals, so the state is freed before the checks.
        ebur128_destroy(&st);
        EXPECT_NEAR(lufs, -18.0, 1.0) << c.name;
        // The true peak is a linear amplitude, turned into decibels here; -1 dB is about 0.89 of
        // full scale.
        EXPECT_LT(20 * std::log10(tp), -1.0) << c.name;
    }
}

class Loops : public ::testing::TestWithParam<SoundCase> {};

// Judges the jump from the last sample back to the first by the track's own movement, so a lively
// track may have a larger jump than a calm one.
TEST_P(Loops, JoinWithoutAStep) {
    const SoundCase& c = GetParam();
    const tk::Resource* r = exact(c.name);
    ASSERT_NE(r, nullptr);
    Decoded d = decode_wav(*r);
    ASSERT_GT(d.samples.size(), 1000u);
    std::vector<int> steps;
    for (std::size_t i = 1; i < d.samples.size(); ++i) {
        steps.push_back(std::abs(d.samples[i] - d.samples[i - 1]));
    }
    std::sort(steps.begin(), steps.end());
    // The step that 99.9% of the steps do not exceed. In 13.8 s, about 304000 steps, some 300 lie
    // above it, so a few sharp clicks cannot loosen the limit.
    const int usual = steps[steps.size() * 999 / 1000];
    const int join = std::abs(d.samples.front() - d.samples.back());
    EXPECT_LE(join, usual) << c.name;
    // and the level on both sides of the join is alike
    auto rms = [&](std::size_t from, std::size_t n) {
        double s = 0;
        for (std::size_t i = from; i < from + n; ++i) {
            s += static_cast<double>(d.samples[i]) * d.samples[i];
        }
        return std::sqrt(s / static_cast<double>(n));
    };
    // A tenth of a second at 22050 Hz, taken from each end of the track.
    const std::size_t win = 2205;
    const double head = rms(0, win), tail = rms(d.samples.size() - win, win);
    // The louder end may have less than three times the level of the quieter: 3000 against 1200
    // gives 2.5 and passes. The floor of 1.0 avoids dividing by zero when one end is silent.
    EXPECT_LT(std::max(head, tail) / std::max(1.0, std::min(head, tail)), 3.0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(All, Sounds, ::testing::ValuesIn(sound_cases()),
                         [](const ::testing::TestParamInfo<SoundCase>& i) { return i.param.name; });

// Picks the looping tracks from the one table of sounds, so a track added there with `loop` set
// gets the join test as well.
std::vector<SoundCase> loop_cases() {
    std::vector<SoundCase> l;
    for (const SoundCase& c : sound_cases()) {
        if (c.loop) {
            l.push_back(c);
        }
    }
    return l;
}

INSTANTIATE_TEST_SUITE_P(Background, Loops, ::testing::ValuesIn(loop_cases()),
                         [](const ::testing::TestParamInfo<SoundCase>& i) { return i.param.name; });

}  // namespace
