// File encoders: PNG (libpng), JPEG (libjpeg-turbo), 24-bit BMP and IMA ADPCM WAVE by hand.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "common.h"

namespace gen {

namespace {

// Turns Cairo surfaces and sample arrays into complete file contents held in memory. The picture
// encoders flush the surface, walk its rows by stride and convert pixels through one shared helper
// from premultiplied to straight colour; small helpers append the little-endian fields of BMP and
// WAVE. picture_asset chooses the encoder by kind and keeps a packed copy of the pixels beside the
// file bytes. Sound passes through AdpcmState, which repeats the decoder's arithmetic while it
// encodes. Its input has to be a whole number of 505-sample blocks, the lengths that
// adpcm_sample_count returns.
struct Rgba {
    std::uint8_t r, g, b, a;
};

// Reads a pixel of a Cairo ARGB32 surface as straight (un-premultiplied) RGBA.
Rgba pixel(const unsigned char* row, int x) {
    std::uint32_t v;
    // Cairo keeps ARGB32 as one 32-bit word in the machine's byte order, so the channels are
    // shifted out of the whole word, not picked by byte position.
    std::memcpy(&v, row + 4 * x, 4);
    std::uint8_t a = static_cast<std::uint8_t>(v >> 24);
    std::uint32_t r = (v >> 16) & 255, g = (v >> 8) & 255, b = v & 255;
    // A fully transparent pixel has no colour to recover, and the division below needs a nonzero
    // alpha.
    if (a == 0) {
        return {0, 0, 0, 0};
    }
    if (a < 255) {
        // Undoes the premultiplication, rounded to nearest: 64 at alpha 128 gives (16320 + 64) /
        // 128 = 128. The cap keeps a channel larger than its alpha within a byte.
        r = std::min<std::uint32_t>(255, (r * 255 + a / 2) / a);
        g = std::min<std::uint32_t>(255, (g * 255 + a / 2) / a);
        b = std::min<std::uint32_t>(255, (b * 255 + a / 2) / a);
    }
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
            static_cast<std::uint8_t>(b), a};
}

// Low byte first, as BMP and RIFF require, whatever the machine's own order.
void put16(std::vector<std::uint8_t>& v, unsigned x) {
    v.push_back(static_cast<std::uint8_t>(x & 255));
    v.push_back(static_cast<std::uint8_t>((x >> 8) & 255));
}
void put32(std::vector<std::uint8_t>& v, std::uint32_t x) {
    put16(v, x & 0xFFFF);
    put16(v, x >> 16);
}
void tag(std::vector<std::uint8_t>& v, const char* t) {
    for (int i = 0; i < 4; ++i) {
        v.push_back(static_cast<std::uint8_t>(t[i]));
    }
}

// libpng calls this with each finished piece of the file; the io pointer is the output vector set
// in encode_png.
void png_write(png_structp p, png_bytep data, png_size_t n) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(p));
    out->insert(out->end(), data, data + n);
}
void png_flush(png_structp) {}

}  // namespace

std::vector<std::uint8_t> encode_png(cairo_surface_t* s, bool alpha, int level) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s);
    const int h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    std::vector<std::uint8_t> out;
    png_structp p = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(p);
    // libpng reports an error by jumping back to this point, where its structs are released and
    // the error becomes a C++ exception.
    if (setjmp(png_jmpbuf(p))) {
        png_destroy_write_struct(&p, &info);
        throw std::runtime_error("PNG encoding failed");
    }
    png_set_write_fn(p, &out, png_write, png_flush);
    png_set_IHDR(p, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(p, level);
    png_write_info(p, info);
    // Without alpha the fourth byte is dropped and the straight colour stands alone, so a fully
    // transparent pixel comes out black.
    const int bpp = alpha ? 4 : 3;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(w) * bpp);
    for (int y = 0; y < h; ++y) {
        const unsigned char* src = data + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < w; ++x) {
            Rgba c = pixel(src, x);
            std::uint8_t* d = row.data() + static_cast<std::ptrdiff_t>(x) * bpp;
            d[0] = c.r;
            d[1] = c.g;
            d[2] = c.b;
            if (alpha) {
                d[3] = c.a;
            }
        }
        png_write_row(p, row.data());
    }
    png_write_end(p, nullptr);
    png_destroy_write_struct(&p, &info);
    return out;
}

std::vector<std::uint8_t> encode_jpeg(cairo_surface_t* s, int quality) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s);
    const int h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* buf = nullptr;
    unsigned long size = 0;
    // Given a null buffer, libjpeg allocates and grows the memory itself. It belongs to the caller
    // afterwards, hence the copy into a vector and the free below.
    jpeg_mem_dest(&c, &buf, &size);
    c.image_width = static_cast<JDIMENSION>(w);
    c.image_height = static_cast<JDIMENSION>(h);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    // Reads in_color_space, so the input fields are set before it; it also resets the coding
    // parameters, so quality and optimize_coding come after it.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    c.optimize_coding = TRUE;
    jpeg_start_compress(&c, TRUE);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(w) * 3);
    // jpeg_write_scanlines advances next_scanline, which both ends the loop and selects the source
    // row.
    while (c.next_scanline < c.image_height) {
        const unsigned char* src = data + static_cast<std::ptrdiff_t>(c.next_scanline) * stride;
        for (int x = 0; x < w; ++x) {
            Rgba px = pixel(src, x);
            row[3 * x] = px.r;
            row[3 * x + 1] = px.g;
            row[3 * x + 2] = px.b;
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::vector<std::uint8_t> out(buf, buf + size);
    std::free(buf);
    return out;
}

std::vector<std::uint8_t> encode_bmp(cairo_surface_t* s) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s);
    const int h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    // BMP rows are padded to a multiple of 4 bytes: 62 pixels need 186 bytes and take 188.
    const int row_bytes = (w * 3 + 3) & ~3;
    const std::uint32_t image = static_cast<std::uint32_t>(row_bytes * h);
    std::vector<std::uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    // The 14-byte file header and the 40-byte info header make 54, which is also the offset of the
    // pixels written below.
    put32(out, 54 + image);
    put32(out, 0);
    put32(out, 54);
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(w));
    // A positive height means that rows are stored bottom up, which is why the pixel loop starts
    // at the last row.
    put32(out, static_cast<std::uint32_t>(h));
    put16(out, 1);
    put16(out, 24);
    put32(out, 0);
    put32(out, image);
    // Pixels per metre in each direction, about 72 per inch.
    put32(out, 2835);
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);
    for (int y = h - 1; y >= 0; --y) {
        const unsigned char* src = data + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < w; ++x) {
            Rgba px = pixel(src, x);
            out.push_back(px.b);
            out.push_back(px.g);
            out.push_back(px.r);
        }
        for (int p = w * 3; p < row_bytes; ++p) {
            out.push_back(0);
        }
    }
    return out;
}

namespace {

constexpr int kBlockAlign = 256;
// The first sample lies uncompressed in the 4-byte block header; the other 252 bytes hold two
// 4-bit codes each.
constexpr int kSamplesPerBlock = 1 + (kBlockAlign - 4) * 2;  // 505

const int kStep[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,   21,    23,
    25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,   73,    80,
    88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,  253,   279,
    307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,  876,   963,
    1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749, 3024,  3327,
    3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493, 10442, 11487,
    12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
// Indexed by the whole 4-bit code. Bit 8 is the sign and has no say in the step, so both halves
// are alike: small codes shrink the step, large ones grow it.
const int kIndexShift[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

struct AdpcmState {
    int pred = 0;
    int index = 0;

    // Returns the 4-bit code for one sample and moves pred and index as the decoder will. From
    // pred 0 and index 0 (step 7), sample 10 gives: 10 >= 7 sets bit 4 and leaves 3; 3 >= 3 sets
    // bit 2 and leaves 0; code 6, pred 10, index 6.
    int encode(int sample) {
        int diff = sample - pred;
        int nib = 0;
        if (diff < 0) {
            nib = 8;
            diff = -diff;
        }
        int step = kStep[index];
        int vp = step >> 3;
        if (diff >= step) {
            nib |= 4;
            diff -= step;
            vp += step;
        }
        if (diff >= (step >> 1)) {
            nib |= 2;
            diff -= step >> 1;
            vp += step >> 1;
        }
        if (diff >= (step >> 2)) {
            nib |= 1;
            vp += step >> 2;
        }
        // pred takes the quantised difference, not the true one, so the next code also corrects
        // the error the decoder has made so far.
        pred += (nib & 8) ? -vp : vp;
        pred = std::clamp(pred, -32768, 32767);
        index = std::clamp(index + kIndexShift[nib], 0, 88);
        return nib;
    }
};

}  // namespace

std::size_t adpcm_sample_count(std::size_t wanted) {
    // Rounds to the nearest whole number of blocks, with one block as the minimum: 1000 gives
    // (1000 + 252) / 505 = 2 blocks, 1010 samples, and 0 gives 505.
    std::size_t blocks = (wanted + kSamplesPerBlock / 2) / kSamplesPerBlock;
    return std::max<std::size_t>(1, blocks) * kSamplesPerBlock;
}

std::vector<std::uint8_t> encode_wav_adpcm(const std::vector<float>& samples, int rate) {
    if (samples.empty() || samples.size() % kSamplesPerBlock != 0) {
        throw std::runtime_error("ADPCM sound length is not a whole number of blocks");
    }
    std::vector<std::int16_t> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        float v = std::clamp(samples[i], -1.0f, 1.0f);
        pcm[i] = static_cast<std::int16_t>(std::lround(v * 32767.0f));
    }
    const std::size_t blocks = samples.size() / kSamplesPerBlock;
    const std::uint32_t data_size = static_cast<std::uint32_t>(blocks * kBlockAlign);
    std::vector<std::uint8_t> out;
    tag(out, "RIFF");
    // Counts what follows this field: the WAVE tag, the fmt chunk with 20 bytes of content, the
    // fact chunk with 4, then the data chunk's header and content.
    put32(out, 4 + (8 + 20) + (8 + 4) + 8 + data_size);
    tag(out, "WAVE");
    tag(out, "fmt ");
    put32(out, 20);
    put16(out, 0x0011);
    put16(out, 1);
    put32(out, static_cast<std::uint32_t>(rate));
    // Average bytes per second, rounded down: at rate 22050 it is 22050 * 256 / 505 = 11177.
    put32(out,
          static_cast<std::uint32_t>(static_cast<long>(rate) * kBlockAlign / kSamplesPerBlock));
    put16(out, kBlockAlign);
    put16(out, 4);
    put16(out, 2);
    put16(out, kSamplesPerBlock);
    tag(out, "fact");
    put32(out, 4);
    put32(out, static_cast<std::uint32_t>(samples.size()));
    tag(out, "data");
    put32(out, data_size);
    // One state serves the whole sound. Each block restarts pred from an exact sample, while index
    // carries on from the block before and is written into the header for the decoder.
    AdpcmState st;
    for (std::size_t b = 0; b < blocks; ++b) {
        const std::int16_t* s = pcm.data() + b * kSamplesPerBlock;
        st.pred = s[0];
        put16(out, static_cast<std::uint16_t>(s[0]));
        out.push_back(static_cast<std::uint8_t>(st.index));
        out.push_back(0);
        for (int i = 1; i < kSamplesPerBlock; i += 2) {
            int lo = st.encode(s[i]);
            int hi = st.encode(s[i + 1]);
            // The earlier sample goes into the low half of the byte. The 504 samples after the
            // first pair up evenly, so s[i + 1] stays inside the block.
            out.push_back(static_cast<std::uint8_t>(lo | (hi << 4)));
        }
    }
    return out;
}

Asset picture_asset(const std::string& name, Kind kind, cairo_surface_t* s, bool alpha) {
    Asset a;
    a.name = name;
    a.kind = kind;
    a.width = cairo_image_surface_get_width(s);
    a.height = cairo_image_surface_get_height(s);
    switch (kind) {
        case Kind::Png:
            a.bytes = encode_png(s, alpha);
            break;
        case Kind::Jpeg:
            a.bytes = encode_jpeg(s, 90);
            break;
        case Kind::Bitmap:
            a.bytes = encode_bmp(s);
            break;
        case Kind::Wave:
            throw std::runtime_error("not a picture kind");
    }
    // The encoder called above has already flushed the surface, so its memory is current. Rows are
    // copied one at a time because stride may exceed the row's own bytes, while pixels has no
    // gaps.
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    a.pixels.resize(static_cast<std::size_t>(a.width) * a.height);
    for (int y = 0; y < a.height; ++y) {
        std::memcpy(a.pixels.data() + static_cast<std::size_t>(y) * a.width, data + y * stride,
                    static_cast<std::size_t>(a.width) * 4);
    }
    // The file shows these pictures as opaque, so the copy for the contact sheet is made opaque
    // too.
    if (!alpha) {
        for (auto& p : a.pixels) {
            p |= 0xFF000000u;
        }
    }
    return a;
}

}  // namespace gen
