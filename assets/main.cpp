// Asset generator: paints every built-in picture, synthesizes every built-in sound, writes
// each one to the output folder under its resource name, and emits the assembly and C++
// sources that embed them into the game (library dk_assets). Also writes sheet.png, a
// contact sheet of all pictures for looking at them.
//
// Usage: dk_asset_gen OUTPUT_DIR FONT_DIR
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "common.h"

namespace {

using gen::Asset;
using gen::Kind;

// Gives the file name ending used when main writes each asset and when it builds the path for the
// assembler, so both agree.
const char* extension(Kind k) {
    switch (k) {
        case Kind::Png:
            return "png";
        case Kind::Jpeg:
            return "jpg";
        case Kind::Bitmap:
            return "bmp";
        case Kind::Wave:
            return "wav";
    }
    // Reached only for a value outside the enum. There is no default case, so a compiler that
    // warns about unhandled enumerators can point here when a kind is added.
    return "bin";
}

// The text is pasted after "ResourceKind::" in the generated C++ table, so each string has to be a
// valid enumerator name there, spelled exactly.
const char* kind_name(Kind k) {
    switch (k) {
        case Kind::Png:
            return "Png";
        case Kind::Jpeg:
            return "Jpeg";
        case Kind::Bitmap:
            return "Bitmap";
        case Kind::Wave:
            return "Wave";
    }
    return "Png";
}

// Replaces a file that already exists. A failed open leaves the stream in a failed state and the
// write then does nothing, so the one test after the write reports that case as well. The
// exception ends up in main, which prints it and returns 1.
void write_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
    if (!f) {
        throw std::runtime_error("cannot write " + path);
    }
}

void write_text(const std::string& path, const std::string& text) {
    write_file(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// A contact sheet: every picture at its own size, in rows, on a grey checkerboard (so
// transparency shows), with its name under it.
void write_sheet(const std::string& path, const std::vector<Asset>& assets) {
    const int width = 1900, gap = 14, label = 16;
    struct Place {
        const Asset* a;
        int x, y;
    };
    // Layout runs first and drawing second, because the surface can only be created once the total
    // height is known. Places point into the caller's vector, which must not change meanwhile.
    std::vector<Place> places;
    int x = gap, y = gap, row_h = 0;
    for (const Asset& a : assets) {
        // Sounds have no pixels, and main clears those of the dense copies, so both are left out
        // of the sheet.
        if (a.pixels.empty()) {
            continue;
        }
        // Pictures wider than 400 pixels are shown at half size: 860 by 177 takes up 430 by 88.
        // The drawing loop below repeats this rule with a factor of 0.5 and must give the same
        // numbers.
        const int aw = a.width > 400 ? a.width / 2 : a.width;
        const int ah = a.width > 400 ? a.height / 2 : a.height;
        // A new row starts when the picture would cross the right margin. The second condition
        // keeps a picture too wide for any row from leaving an empty row before it.
        if (x + aw + gap > width && x > gap) {
            x = gap;
            y += row_h + label + gap;
            row_h = 0;
        }
        places.push_back({&a, x, y});
        // A tiny picture still takes up 70 pixels of the row, which leaves some room for its name.
        x += std::max(aw, 70) + gap;
        row_h = std::max(row_h, ah);
    }
    const int height = y + row_h + label + gap;
    cairo_surface_t* s = gen::new_surface(width, height);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0.16, 0.16, 0.18);
    cairo_paint(cr);
    gen::set_font(cr, gen::Face::Regular, 11);
    for (const Place& p : places) {
        const Asset& a = *p.a;
        const double k = a.width > 400 ? 0.5 : 1.0;
        const int aw = static_cast<int>(a.width * k), ah = static_cast<int>(a.height * k);
        for (int cy = 0; cy < ah; cy += 8) {
            for (int cx = 0; cx < aw; cx += 8) {
                bool dark = ((cx / 8) + (cy / 8)) % 2 == 0;
                cairo_set_source_rgb(cr, dark ? 0.45 : 0.6, dark ? 0.45 : 0.6, dark ? 0.45 : 0.6);
                // The last cell of a row or column is cut to the picture's edge: at a width of 62
                // the cell starting at 56 is 6 wide.
                cairo_rectangle(cr, p.x + cx, p.y + cy, std::min(8, aw - cx), std::min(8, ah - cy));
                cairo_fill(cr);
            }
        }
        // Cairo uses the asset's own memory here instead of copying it, so the pixels must outlive
        // the surface. The const_cast is only for the signature, since the surface serves purely
        // as a source. The stride means rows are packed without padding.
        cairo_surface_t* img = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(a.pixels.data())),
            CAIRO_FORMAT_ARGB32, a.width, a.height, a.width * 4);
        cairo_save(cr);
        cairo_translate(cr, p.x, p.y);
        cairo_scale(cr, k, k);
        cairo_set_source_surface(cr, img, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(img);
        gen::text_at(cr, a.name, p.x, p.y + ah + 9, 0, {0.9, 0.9, 0.9});
    }
    cairo_destroy(cr);
    write_file(path, gen::encode_png(s, false, 3));
    cairo_surface_destroy(s);
}

}  // namespace

// Returns 0 on success, 1 when anything throws and 2 for a wrong argument count. Fonts are loaded
// once, before the threads that draw with them are started.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: dk_asset_gen OUTPUT_DIR FONT_DIR\n";
        return 2;
    }
    try {
        const std::string out = argv[1];
        gen::load_fonts(argv[2]);

        // Sounds first: they are the longest jobs, so both threads stay busy to the end.
        // Every picture but the desktop icon is painted three times: at the layout's size and
        // two and three times as dense ("name@2x", "name@3x"), so that a dense screen shows it
        // from a source at least as fine as its pixels.
        std::vector<gen::Job> jobs = gen::sound_jobs();
        // The densest copies are queued first, as they have the most pixels to paint. Each pass
        // asks for a new job list, and the wrapper copies its job because that list is gone after
        // the pass.
        for (int scale : {3, 2, 1}) {
            for (auto& j : gen::picture_jobs()) {
                jobs.push_back([scale, j] {
                    // The scale belongs to the thread, and the thread goes on to take other jobs,
                    // so it is put back to 1 afterwards. If the job throws, the reset is skipped,
                    // but the worker then sees the failure flag and takes no further job.
                    gen::set_paint_scale(scale);
                    std::vector<Asset> out = j();
                    gen::set_paint_scale(1);
                    if (scale > 1) {
                        std::erase_if(out, [](const Asset& a) { return a.name == "ikona"; });
                        for (Asset& a : out) {
                            a.name += "@" + std::to_string(scale) + "x";
                            a.pixels.clear();  // not in the contact sheet
                        }
                    }
                    return out;
                });
            }
        }
        // One slot per job, allocated before the threads start. Workers write to different slots
        // and need no lock, and the asset order follows the job list whatever the timing of the
        // threads.
        std::vector<std::vector<Asset>> results(jobs.size());
        std::atomic<std::size_t> next{0};
        std::atomic<bool> failed{false};
        std::string error;
        std::mutex error_lock;
        auto worker = [&] {
            for (;;) {
                // The atomic increment hands each index to one worker only. After a failure the
                // others finish the job they are in and then stop.
                std::size_t i = next++;
                if (i >= jobs.size() || failed) {
                    return;
                }
                try {
                    const auto start = std::chrono::steady_clock::now();
                    results[i] = jobs[i]();
                    // Setting DK_GEN_TIMES in the environment prints the time of each job,
                    // labelled with the first asset it returned.
                    if (std::getenv("DK_GEN_TIMES") != nullptr) {
                        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - start);
                        std::fprintf(stderr, "%6lld ms  %s\n", static_cast<long long>(ms.count()),
                                     results[i].empty() ? "?" : results[i][0].name.c_str());
                    }
                } catch (const std::exception& e) {
                    // The lock guards the message string. If several jobs fail, the last message
                    // stored is the one reported; main reads it after joining the threads.
                    std::lock_guard<std::mutex> g(error_lock);
                    failed = true;
                    error = e.what();
                }
            }
        };
        // hardware_concurrency may return 0 when the count is unknown, so at least two threads are
        // started.
        unsigned n = std::max(2u, std::thread::hardware_concurrency());
        std::vector<std::thread> threads;
        for (unsigned t = 0; t < n; ++t) {
            threads.emplace_back(worker);
        }
        for (auto& t : threads) {
            t.join();
        }
        if (failed) {
            throw std::runtime_error(error);
        }

        // Pictures in the sheet first, then sounds; the resource table keeps the same order.
        std::vector<Asset> assets;
        for (auto& r : results) {
            for (auto& a : r) {
                if (a.kind != Kind::Wave) {
                    assets.push_back(std::move(a));
                }
            }
        }
        // The assets left behind by the first pass are moved-from but keep their kind, so this
        // pass cannot pick them up again. A sound without any bytes is dropped.
        for (auto& r : results) {
            for (auto& a : r) {
                if (a.kind == Kind::Wave && !a.bytes.empty()) {
                    assets.push_back(std::move(a));
                }
            }
        }
        // Names are the keys of the resource table, so a picture and a sound may not share one
        // either. The check runs before the first file is written.
        std::map<std::string, int> seen;
        for (const Asset& a : assets) {
            if (seen[a.name]++ != 0) {
                throw std::runtime_error("asset named twice: " + a.name);
            }
        }

        std::string s =
            "# Generated by dk_asset_gen: every built-in picture and sound, taken whole.\n"
            "    .section .rodata\n";
        std::string c =
            "// Generated by dk_asset_gen: the table of built-in pictures and sounds.\n"
            "#include <array>\n\n#include \"toolkit/resources.h\"\n\nextern \"C\" {\n";
        std::string table;
        std::size_t total = 0;
        for (std::size_t i = 0; i < assets.size(); ++i) {
            const Asset& a = assets[i];
            const std::string file = out + "/" + a.name + "." + extension(a.kind);
            write_file(file, a.bytes);
            total += a.bytes.size();
            // The position in the list names the symbols, so the third asset is dk_asset_2_begin
            // and dk_asset_2_end. The assembly, the declarations and the table all use the same
            // string and stay in step.
            const std::string sym = "dk_asset_" + std::to_string(i);
            // The end label follows directly on the included bytes, so end minus begin is the
            // exact file size and the padding for the next alignment falls outside it. The path is
            // written as given on the command line, so a relative one depends on where the
            // assembler looks.
            s += "    .balign 16\n    .global " + sym + "_begin\n    .global " + sym + "_end\n" +
                 sym + "_begin:\n    .incbin \"" + file + "\"\n" + sym + "_end:\n";
            // Without extern a const object has internal linkage in C++ and would not refer to the
            // assembly's symbols.
            c += "extern const std::uint8_t " + sym + "_begin[];\nextern const std::uint8_t " +
                 sym + "_end[];\n";
            table += "        {\"" + a.name + "\", ResourceKind::" + kind_name(a.kind) + ", {" +
                     sym + "_begin, " + sym + "_end}},\n";
        }
        // Only ELF objects carry the note that the stack is not executable.
        s += "#ifdef __ELF__\n    .section .note.GNU-stack,\"\",@progbits\n#endif\n";
        // Closes the extern "C" block opened in the header text. The array size is written from
        // the same list that produced the rows.
        c += "}\n\nnamespace tk {\n\nstd::span<const Resource> builtin_resources() {\n"
             "    static const std::array<Resource, " +
             std::to_string(assets.size()) + "> table{{\n" + table +
             "    }};\n    return table;\n}\n\n}  // namespace tk\n";
        write_text(out + "/assets.S", s);
        write_text(out + "/assets.cpp", c);
        write_sheet(out + "/sheet.png", assets);
        std::printf("dk_asset_gen: %zu assets, %zu bytes\n", assets.size(), total);
    } catch (const std::exception& e) {
        std::cerr << "dk_asset_gen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
