/*
 * Turns an image into PNG bytes in memory: encode_png feeds libpng one RGB row at a time, and
 * libpng hands the compressed output to append, which collects it in the returned string.
 */
#include "toolkit/png_encode.h"

#include <png.h>

#include <csetjmp>
#include <vector>

namespace tk {

namespace {

void append(png_structp p, png_bytep data, png_size_t n) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(p));
    out->append(reinterpret_cast<const char*>(data), n);
}

// Nothing to flush, since the output goes straight into a string.
void no_flush(png_structp) {}

}  // namespace

std::string encode_png(const Image& image, int level) {
    std::string out;
    png_structp p = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = p != nullptr ? png_create_info_struct(p) : nullptr;
    // A null info covers both failures, as it stays null when the write struct could not be made.
    if (info == nullptr) {
        png_destroy_write_struct(&p, nullptr);
        throw ImageError("PNG encoder could not start");
    }
    // Made before setjmp, so a libpng error jumps over no constructor and the throw below still
    // frees the row.
    std::vector<png_byte> row(static_cast<std::size_t>(image.width) * 3);
    if (setjmp(png_jmpbuf(p))) {
        png_destroy_write_struct(&p, &info);
        throw ImageError("PNG encoding failed");
    }
    png_set_write_fn(p, &out, append, no_flush);
    png_set_IHDR(p, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(p, level);
    png_write_info(p, info);
    for (int y = 0; y < image.height; ++y) {
        const std::uint32_t* src = image.row(y);
        for (int x = 0; x < image.width; ++x) {
            // The cast keeps the low byte and alpha is dropped: 0xFF336699 gives 0x33, 0x66, 0x99.
            row[3 * x] = static_cast<png_byte>(src[x] >> 16);
            row[3 * x + 1] = static_cast<png_byte>(src[x] >> 8);
            row[3 * x + 2] = static_cast<png_byte>(src[x]);
        }
        png_write_row(p, row.data());
    }
    png_write_end(p, nullptr);
    png_destroy_write_struct(&p, &info);
    return out;
}

}  // namespace tk
