// Showing frames through the real backend under SDL's offscreen driver: the whole 1024 x 768
// screen, and the 830 x 190 area that a slide-in changes on each tick.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <vector>

#include "toolkit/sdl/sdl_backend.h"

namespace {

tk::SdlOptions offscreen_options() {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    return {.windowed = true};
}

tk::SdlBackend& offscreen_backend() {
    static tk::SdlBackend backend(offscreen_options());
    return backend;
}

void present_area(benchmark::State& state, const tk::Rect& area) {
    tk::SdlBackend& backend = offscreen_backend();
    tk::Image canvas(1024, 768, 0xFF204080u);
    const std::vector<tk::Rect> changed{area};
    backend.present(canvas, changed);
    for (auto _ : state) {
        backend.present(canvas, changed);
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t{area.w} * area.h * 4);
    state.SetLabel(backend.renderer_name());
}

void BM_SdlPresentFullFrame(benchmark::State& state) {
    present_area(state, {0, 0, 1024, 768});
}
BENCHMARK(BM_SdlPresentFullFrame)->Unit(benchmark::kMicrosecond);

void BM_SdlPresentChangedArea(benchmark::State& state) {
    present_area(state, {97, 540, 830, 190});
}
BENCHMARK(BM_SdlPresentChangedArea)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
