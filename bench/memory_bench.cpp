// Peak resident memory of the game on a 4K screen through one whole question (start-up, the
// slide-in, the audience chart, a wrong answer, the score table), every frame composed and shown
// through the real backend under SDL's offscreen driver; and the size of the program.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <memory>

#include "support/gra.h"
#include "toolkit/sdl/sdl_backend.h"

namespace {

void BM_PeakMemoryOneQuestion4K(benchmark::State& state) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    for (auto _ : state) {
        wsparcie::Ustawienia u;
        u.ekran = {3840, 2160};
        u.skala = tk::Scaling{.automatic = true};
        wsparcie::Gra g(u);
        tk::SdlBackend okno(tk::SdlOptions{.windowed = true, .size = u.ekran, .title = {}});
        auto krok = [&](int ms) {
            for (int t = 0; t < ms; t += 40) {
                g.czekaj(40);
                okno.present(g.app().canvas(), g.app().compose());
            }
        };
        krok(200);
        g.gracz().click("nowa_gra");
        while (!g.f1().czeka_na_odpowiedz()) {
            krok(40);
        }
        g.gracz().press("publicznosc");
        krok(6000);
        g.kliknij_odpowiedz((g.indeks_poprawnej() + 1) % 4);
        krok(12000);  // verdict, the end of the game, the score table
    }
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    state.counters["peak_RSS_MB"] = static_cast<double>(r.ru_maxrss) / 1024.0;
    std::error_code ec;
    const auto size = std::filesystem::file_size("src/dukatowo", ec);
    if (!ec) {
        state.counters["dukatowo_MB"] = static_cast<double>(size) / (1024.0 * 1024.0);
    }
}
BENCHMARK(BM_PeakMemoryOneQuestion4K)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
