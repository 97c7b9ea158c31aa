// The picture decoders: the first byte picks PNG, JPEG or BMP, the rest is the file.
#include <cstddef>
#include <cstdint>
#include <span>

#include "toolkit/image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::span<const std::uint8_t> file(data + 1, size - 1);
    try {
        switch (data[0] % 3) {
            case 0:
                (void)tk::decode_png(file).to_image();
                break;
            case 1:
                (void)tk::decode_jpeg(file);
                break;
            default:
                (void)tk::decode_bmp(file);
                break;
        }
    } catch (const tk::ImageError&) {
    }
    return 0;
}
