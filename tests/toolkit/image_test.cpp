// Pictures: decoding PNG, JPEG and BMP, refusing damaged data, drawing with alpha.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>

#include "toolkit/image.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The row must hold enough bytes for the width given to encode_png: two RGBA pixels of 8 bits take
// eight bytes, two 1-bit grey pixels just one.
struct PngSpec {
    int color_type;
    int bit_depth;
    Bytes row;  // one row of raw samples as the file stores them
    std::vector<png_color> palette = {};
    Bytes trns = {};
};

// Encodes a one-row PNG in memory with libpng.
Bytes encode_png(const PngSpec& shape, int width) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng hands over the file in pieces. Each is appended to out, which the callback gets back
    // through the io pointer.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            auto* o = static_cast<Bytes*>(png_get_io_ptr(p));
            o->insert(o->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, width, 1, shape.bit_depth, shape.color_type, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The palette and its transparency have to be set before png_write_info, which writes the
    // chunks that come ahead of the pixels.
    if (!shape.palette.empty()) {
        png_set_PLTE(png, info, shape.palette.data(), static_cast<int>(shape.palette.size()));
    }
    if (!shape.trns.empty()) {
        png_set_tRNS(png, info, shape.trns.data(), static_cast<int>(shape.trns.size()), nullptr);
    }
    png_write_info(png, info);
    Bytes row = shape.row;
    png_write_row(png, row.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Encodes a JPEG (RGB or grey) with libjpeg: one flat colour, or noise that compresses badly so
// that most of the file is scan data.
Bytes encode_jpeg(int width, int height, int components, std::uint8_t value, bool noisy = false) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    // libjpeg reports errors through this structure, even those from jpeg_create_compress, so it
    // is attached first.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = components;
    cinfo.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
    // The defaults are chosen from in_color_space, so that field must already be set. The quality
    // comes afterwards, or the defaults would overwrite it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    Bytes row(static_cast<std::size_t>(width) * components, value);
    while (cinfo.next_scanline < cinfo.image_height) {
        if (noisy) {
            for (std::size_t i = 0; i < row.size(); ++i) {
                // The values depend on the column and the row, as next_scanline grows with every
                // row written. In row 0 the first two bytes are 0 and 221 (7919 >> 3 = 989, low
                // byte 221); row 1 starts with 35.
                row[i] = static_cast<std::uint8_t>((i * 7919 + cinfo.next_scanline * 104729) >> 3);
            }
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // buffer and size are final only after jpeg_finish_compress. The memory came from
    // jpeg_mem_dest and belongs to the caller, so it is copied here and then freed.
    Bytes out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

// Writes the lowest byte first, as BMP stores its numbers: 54 becomes 36 00 00 00 in hex. It
// overwrites four bytes that must already exist and does not grow the vector.
void put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}

// A BMP of `width` x |height| pixels; pixel (x, y) in file order has colour bytes x, y, 7.
Bytes encode_bmp(int width, int height, int bits) {
    // Rows are padded to a multiple of four bytes. Three pixels of 24 bits need 9 bytes and get
    // (72 + 31) / 32 * 4 = 12.
    const std::size_t stride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
    const int rows = height < 0 ? -height : height;
    Bytes b(54 + stride * rows, 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, static_cast<std::uint32_t>(b.size()));
    // Pixels start at 54, after a file header of 14 bytes and an info header of 40. Fields not
    // written here stay zero, among them the compression at offset 30, which marks plain pixels.
    put32(b, 10, 54);
    put32(b, 14, 40);
    put32(b, 18, static_cast<std::uint32_t>(width));
    // A negative height goes in as two's complement, so -2 is stored as FE FF FF FF. That sign is
    // how the file says its rows run from top to bottom.
    put32(b, 22, static_cast<std::uint32_t>(height));
    b[26] = 1;
    b[28] = static_cast<std::uint8_t>(bits);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < width; ++x) {
            // With 32 bits the fourth byte of each pixel stays 0. The decoder must not take it for
            // alpha, since the test expects opaque pixels from both depths.
            std::uint8_t* p = &b[54 + stride * y + static_cast<std::size_t>(x) * bits / 8];
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            p[2] = 7;
        }
    }
    return b;
}

TEST(DecodePng, ExpandsEveryLayoutToBgrAndAlpha) {
    struct Case {
        const char* name;
        PngSpec shape;
        Bytes bgr;
        Bytes alpha;
        bool has_alpha;
    };
    // Each picture is two pixels wide. In the 1-bit case 0x40 is 01 in its top bits, so the pixels
    // are black and white. The palette case gives one tRNS value for two colours, and the second
    // colour stays opaque. In rgba8 the second pixel has alpha 0 and still keeps its red.
    const std::vector<Case> cases = {
        {"rgba8",
         {PNG_COLOR_TYPE_RGBA, 8, {10, 20, 30, 128, 255, 0, 0, 0}, {}, {}},
         {30, 20, 10, 0, 0, 255},
         {128, 0},
         true},
        {"rgb8",
         {PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 4, 5, 6}, {}, {}},
         {3, 2, 1, 6, 5, 4},
         {255, 255},
         false},
        {"palette with tRNS",
         {PNG_COLOR_TYPE_PALETTE, 8, {0, 1}, {{10, 20, 30}, {40, 50, 60}}, {0}},
         {30, 20, 10, 60, 50, 40},
         {0, 255},
         true},
        {"grey 16-bit",
         {PNG_COLOR_TYPE_GRAY, 16, {0x80, 0x80, 0xFF, 0xFF}},
         {128, 128, 128, 255, 255, 255},
         {255, 255},
         false},
        {"grey 1-bit",
         {PNG_COLOR_TYPE_GRAY, 1, {0x40}, {}, {}},
         {0, 0, 0, 255, 255, 255},
         {255, 255},
         false},
        {"grey with alpha",
         {PNG_COLOR_TYPE_GRAY_ALPHA, 8, {100, 50, 200, 255}, {}, {}},
         {100, 100, 100, 200, 200, 200},
         {50, 255},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const tk::PngImage img = tk::decode_png(encode_png(c.shape, 2));
        EXPECT_EQ(img.width, 2);
        EXPECT_EQ(img.height, 1);
        EXPECT_EQ(img.bgr, c.bgr);
        EXPECT_EQ(img.alpha, c.alpha);
        EXPECT_EQ(img.has_alpha, c.has_alpha);
        // Decoded straight into pixels: the same picture.
        const tk::Image direct = tk::decode_png_image(encode_png(c.shape, 2));
        const tk::Image packed = img.to_image();
        EXPECT_EQ(direct.pixels, packed.pixels);
        EXPECT_EQ(direct.has_alpha, packed.has_alpha);
        EXPECT_EQ(direct.width, 2);
    }
}

TEST(DecodePng, ConvertsToImageWithAndWithoutAlpha) {
    const tk::PngImage png =
        tk::decode_png(encode_png({PNG_COLOR_TYPE_RGBA, 8, {10, 20, 30, 128, 1, 2, 3, 0}}, 2));
    const tk::Image with_alpha = png.to_image();
    EXPECT_TRUE(with_alpha.has_alpha);
    // Packed as alpha, red, green, blue: 128, 10, 20, 30 gives 0x800A141E. The colour under alpha
    // 0 is kept, not cleared.
    EXPECT_EQ(with_alpha.pixels, (std::vector<std::uint32_t>{0x800A141Eu, 0x00010203u}));
    // Making it opaque only replaces the alpha by 0xFF. Nothing is blended, so 10, 20, 30 stays as
    // it was at half alpha.
    const tk::Image opaque = png.to_opaque();
    EXPECT_FALSE(opaque.has_alpha);
    EXPECT_EQ(opaque.pixels, (std::vector<std::uint32_t>{0xFF0A141Eu, 0xFF010203u}));
}

TEST(DecodeJpeg, DecodesColourAndGreyToTheirSize) {
    for (const int components : {3, 1}) {
        SCOPED_TRACE(components);
        // Neither 37 nor 21 is a multiple of the 8-pixel JPEG block, so the decoder has to cut the
        // padding off the last blocks.
        const tk::Image img = tk::decode_jpeg(encode_jpeg(37, 21, components, 128));
        ASSERT_EQ(img.width, 37);
        ASSERT_EQ(img.height, 21);
        EXPECT_FALSE(img.has_alpha);
        const std::uint32_t p = img.at(18, 10);
        EXPECT_EQ(p >> 24, 0xFFu);
        for (const int shift : {16, 8, 0}) {
            // JPEG is lossy, so a flat 128 may come back slightly off. A grey file must fill all
            // three channels alike.
            EXPECT_NEAR(static_cast<int>((p >> shift) & 0xFF), 128, 3);
        }
    }
}

TEST(DecodeBmp, ReadsBottomUpAndTopDownRows) {
    struct Case {
        int height;
        int bits;
    };
    for (const Case c : {Case{2, 24}, Case{-2, 24}, Case{2, 32}, Case{-2, 32}}) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits, height " << c.height);
        const tk::Image img = tk::decode_bmp(encode_bmp(3, c.height, c.bits));
        ASSERT_EQ(img.width, 3);
        ASSERT_EQ(img.height, 2);
        EXPECT_FALSE(img.has_alpha);
        // File row 0 is the bottom row unless the height is negative.
        const int top_file_row = c.height < 0 ? 0 : 1;
        // The blue byte holds the column and the green byte the file row. With height 2 the top
        // row is file row 1 and the pixel is 0xFF070102; with height -2 it is file row 0, giving
        // 0xFF070002.
        EXPECT_EQ(img.at(2, 0), 0xFF070000u | (top_file_row << 8) | 2u);
        EXPECT_EQ(img.at(1, 1), 0xFF070000u | ((1 - top_file_row) << 8) | 1u);
    }
}

TEST(Decoders, RefuseDamagedDataWithoutCrashing) {
    const Bytes png = encode_png({PNG_COLOR_TYPE_RGB, 8, Bytes(300, 99)}, 100);
    // Noise makes the scan data most of the file, so cutting it in half below lands in the picture
    // data and not in the headers.
    const Bytes jpeg = encode_jpeg(64, 64, 3, 60, true);
    const Bytes bmp = encode_bmp(5, 5, 24);
    auto cut = [](const Bytes& b, std::size_t n) { return Bytes(b.begin(), b.begin() + n); };
    // Takes the bytes by value and changes the copy, so the good originals can serve the cases
    // that follow.
    auto poke = [](Bytes b, std::size_t at, std::uint8_t v) {
        b[at] = v;
        return b;
    };
    auto poke32 = [](Bytes b, std::size_t at, std::uint32_t v) {
        put32(b, at, v);
        return b;
    };
    using Decoder = std::function<void(const Bytes&)>;
    const Decoder as_png = [](const Bytes& b) { tk::decode_png(b); };
    const Decoder as_jpeg = [](const Bytes& b) { tk::decode_jpeg(b); };
    const Decoder as_bmp = [](const Bytes& b) { tk::decode_bmp(b); };
    struct Case {
        const char* name;
        Decoder decode;
        Bytes data;
    };
    // Every case spoils one thing in a valid file or offers almost nothing. Byte 29 of a PNG is
    // where the header's checksum starts: 8 of signature, 4 of length, 4 of type, 13 of data. In
    // the BMP, offset 10 holds the start of the pixels, 14 the header size, 18 the width, 28 the
    // bits per pixel and 30 the compression. 0xFFFFFFFB read as a signed width is -5, and
    // 0xFFFFFFF0 plus 80 bytes of pixels would wrap to 64 in 32 bits, inside the 134-byte file.
    const std::vector<Case> cases = {
        {"png empty", as_png, {}},
        {"png signature only", as_png, cut(png, 8)},
        {"png truncated", as_png, cut(png, png.size() / 2)},
        {"png bad header crc", as_png, poke(png, 29, png[29] ^ 0xFF)},
        {"png text chunk of 2 MB", as_png,
         [&] {
             Bytes b(png.begin(), png.begin() + 33);  // signature and header
             Bytes text(2u << 20, 'x');
             // PNG lengths have the highest byte first: 00 20 00 00 is 2097152, exactly the size
             // of the text, so the length itself is truthful.
             const Bytes chunk = {0, 0x20, 0, 0, 't', 'E', 'X', 't'};
             b.insert(b.end(), chunk.begin(), chunk.end());
             b.insert(b.end(), text.begin(), text.end());
             b.insert(b.end(), png.begin() + 33, png.end());  // crc left wrong: the size decides
             return b;
         }()},
        {"jpeg empty", as_jpeg, {}},
        {"jpeg header only", as_jpeg, cut(jpeg, 20)},
        {"jpeg truncated", as_jpeg, cut(jpeg, jpeg.size() / 2)},
        {"jpeg garbage", as_jpeg, Bytes{0xFF, 0xD8, 0x13, 0x37, 0x00, 0x01}},
        {"bmp truncated", as_bmp, cut(bmp, bmp.size() - 1)},
        {"bmp 8-bit", as_bmp, poke(bmp, 28, 8)},
        {"bmp compressed", as_bmp, poke(bmp, 30, 1)},
        {"bmp huge width", as_bmp, poke32(bmp, 18, 0x40000000)},
        {"bmp negative width", as_bmp, poke32(bmp, 18, 0xFFFFFFFB)},
        {"bmp pixels past end", as_bmp, poke32(bmp, 10, 0xFFFFFFF0)},
        {"bmp header size past end", as_bmp, poke32(bmp, 14, 0xFFFFFFFF)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only tk::ImageError passes. Another exception, such as one from a failed allocation,
        // fails the case.
        EXPECT_THROW(c.decode(c.data), tk::ImageError);
    }
}

// Two small files whose headers ask for far more than they hold: a text chunk claiming almost
// 2 GB, and a progressive JPEG declaring 9744 x 32792 pixels. Both are refused from their
// headers, before the decoder allocates for what they claim (the refusal names that reason,
// not the data running out part-way).
TEST(Decoders, RefuseWhatTheHeaderClaimsBeforeAllocatingForIt) {
    auto load = [](const char* name) {
        // EXPECT is used because ASSERT cannot return from a lambda that yields a value. The code
        // therefore goes on after a failed open, and the checks of f keep it from reading or
        // closing a null file.
        std::FILE* f = std::fopen((std::string(DK_FIXTURES) + "/" + name).c_str(), "rb");
        EXPECT_NE(f, nullptr) << name;
        Bytes b;
        // c has to be an int: in a char, the byte 0xFF could not be told from EOF.
        for (int c; f && (c = std::fgetc(f)) != EOF;) {
            b.push_back(static_cast<std::uint8_t>(c));
        }
        if (f) {
            std::fclose(f);
        }
        return b;
    };
    const Bytes png = load("png-long-text-chunk.png");
    const Bytes jpeg = load("jpeg-huge-progressive.jpg");
    ASSERT_LT(png.size(), 1000u);
    ASSERT_LT(jpeg.size(), 1000u);
    try {
        tk::decode_png(png);
        ADD_FAILURE() << "the PNG was decoded";
    } catch (const tk::ImageError& e) {
        // The exact text matters, since running out of data would raise the same exception type
        // with another message.
        EXPECT_STREQ(e.what(), "PNG: a chunk is longer than the data");
    }
    try {
        tk::decode_jpeg(jpeg);
        ADD_FAILURE() << "the JPEG was decoded";
    } catch (const tk::ImageError& e) {
        EXPECT_STREQ(e.what(), "JPEG: picture too large");
    }
}

TEST(ImageDraw, BlendsCopiesAndClips) {
    constexpr std::uint32_t bg = 0xFFC86400u;  // (200, 100, 0)
    tk::Image half(2, 2, 0x800000FFu, true);   // blue at alpha 128
    tk::Image solid(2, 2, 0xFF112233u, false);
    struct Case {
        const char* name;
        const tk::Image* src;
        tk::Point at;
        tk::Rect clip;
        std::vector<std::pair<tk::Point, std::uint32_t>> expect;
    };
    // (0*128 + 200*127 + 127) / 255 = 100, (100*127 + 127) / 255 = 50, (255*128 + 127) / 255 = 128
    constexpr std::uint32_t mixed = 0xFF643280u;
    // The sources are 2 x 2 on a 4 x 4 canvas. Drawn at (3, -1), only the source's bottom left
    // pixel lands on the canvas, at (3, 0). A clip two columns wide leaves only column 1 of a
    // picture drawn at x = 1.
    const std::vector<Case> cases = {
        {"half alpha",
         &half,
         {1, 1},
         {0, 0, 4, 4},
         {{{1, 1}, mixed}, {{2, 2}, mixed}, {{0, 0}, bg}, {{3, 3}, bg}}},
        {"clipped to one column",
         &half,
         {1, 1},
         {0, 0, 2, 4},
         {{{1, 1}, mixed}, {{1, 2}, mixed}, {{2, 1}, bg}, {{2, 2}, bg}}},
        {"partly off the canvas",
         &half,
         {3, -1},
         {0, 0, 4, 4},
         {{{3, 0}, mixed}, {{2, 0}, bg}, {{3, 1}, bg}}},
        {"opaque copy",
         &solid,
         {0, 2},
         {0, 0, 4, 4},
         {{{0, 2}, 0xFF112233u}, {{1, 3}, 0xFF112233u}, {{2, 2}, bg}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new canvas for each case, so that no drawing blends over the result of the one before.
        tk::Image canvas(4, 4, bg);
        canvas.draw(*c.src, c.at, c.clip);
        for (const auto& [p, argb] : c.expect) {
            EXPECT_EQ(canvas.at(p.x, p.y), argb) << p.x << "," << p.y;
        }
    }
}

// Every alpha against every colour byte position: rows are blended several pixels at a time,
// and each pixel must still be the formula's, the last few pixels of a row included.
TEST(ImageDraw, EveryAlphaBlendsByTheFormulaAcrossWholeRows) {
    // More than 256, so a single row meets every alpha, and three pixels beyond a multiple of
    // eight, so blending in groups of four or eight leaves a remainder at the end of the row.
    constexpr int kWidth = 259;
    tk::Image src(kWidth, 3, 0, true);
    tk::Image canvas(kWidth, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const auto v = static_cast<std::uint32_t>(x * 97 + y * 31);
            // The alpha grows by one per column and is shifted by 85 per row, so column 0 sees 0,
            // 85 and 170. The factors on v only spread the colours.
            src.at(x, y) = (static_cast<std::uint32_t>((x + y * 85) % 256) << 24) |
                           ((v * 7 & 0xFF) << 16) | ((v * 13 & 0xFF) << 8) | (v * 29 & 0xFF);
            canvas.at(x, y) =
                0xFF000000u | ((v * 3 & 0xFF) << 16) | ((v * 5 & 0xFF) << 8) | (~v & 0xFF);
        }
    }
    // draw overwrites the canvas, and the formula needs the colours that were there before it, so
    // they are copied first.
    const tk::Image before = canvas;
    canvas.draw(src, {0, 0}, {0, 0, kWidth, 3});
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const std::uint32_t s = src.at(x, y);
            const std::uint32_t d = before.at(x, y);
            const std::uint32_t a = s >> 24;
            std::uint32_t want = 0xFF000000u;
            for (int shift : {16, 8, 0}) {
                // Adding 127 before dividing by 255 rounds to the nearest value. At the ends the
                // formula is exact: alpha 0 gives back the canvas colour and alpha 255 the source
                // colour.
                const std::uint32_t c =
                    ((s >> shift & 0xFF) * a + (d >> shift & 0xFF) * (255 - a) + 127) / 255;
                want |= c << shift;
            }
            // ASSERT stops at the first wrong pixel, where EXPECT could print a message for each
            // of the 777.
            ASSERT_EQ(canvas.at(x, y), want) << x << "," << y << " alpha " << a;
        }
    }
}

TEST(ImageDraw, OntoTransparentTakesTheSource) {
    tk::Image layer(2, 1, 0x00000000u, true);
    const tk::Image half(1, 1, 0x80FF0000u, true);
    layer.draw(half, {0, 0}, {0, 0, 2, 1});
    // The pixel is taken over whole, alpha included. Blending it with the empty layer as if that
    // were opaque black would give 0xFF800000, a darker red that could no longer be laid over
    // something else.
    EXPECT_EQ(layer.at(0, 0), 0x80FF0000u);
    EXPECT_EQ(layer.at(1, 0), 0x00000000u);
}

}  // namespace
