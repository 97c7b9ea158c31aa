// Speed of the game's own work: the question-area blend, composing and showing frames, loading
// a large question base, and whole games in virtual time.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "questions/baza.h"
#include "questions/szyfer.h"
#include "screens/obrazy.h"
#include "screens/uklad.h"
#include "support/gra.h"
#include "support/sesja.h"
#include "toolkit/sdl/sdl_backend.h"
#include "toolkit/textfile.h"

namespace {

void BM_NalozPNG(benchmark::State& state) {
    wsparcie::Gra g;
    auto png = g.f1().magazyn().png_przezroczysty("klatka12");
    auto zdjecie = g.f1().ekran().zdjecie->image();
    for (auto _ : state) {
        benchmark::DoNotOptimize(obrazy::nalozpng(*png, *zdjecie, 0, 352));
    }
}
BENCHMARK(BM_NalozPNG)->Unit(benchmark::kMicrosecond);

// Screens the frames are measured on: the layout 1:1, and 1080p, 1440p and 4K screens, where
// the game scales to fit (1.40625, 1.875 and 2.8125) and the studio fills the width.
const std::array<tk::Size, 4> kEkrany{{{1024, 768}, {1920, 1080}, {2560, 1440}, {3840, 2160}}};

// `sama_plansza`: the board alone at the same scale, in the window's colour (the look of a
// fixed scale), to compare the wide studio with the board by itself.
wsparcie::Ustawienia na_ekranie(const benchmark::State& state, bool sama_plansza = false) {
    wsparcie::Ustawienia u;
    u.ekran = kEkrany[static_cast<std::size_t>(state.range(0))];
    u.skala = tk::Scaling{.automatic = true};
    if (sama_plansza) {
        u.skala = tk::Scaling{.automatic = false, .factor = u.skala.factor_for(u.ekran)};
    }
    return u;
}

void podpisz(benchmark::State& state, bool sama_plansza = false) {
    const tk::Size e = kEkrany[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(std::to_string(e.width) + "x" + std::to_string(e.height) +
                   (sama_plansza ? " board alone" : ""));
}

// One tick of the slide-in as the player sees it: blend the next frame, compose the changed
// area, and (with `pokaz`) upload it to the window; or the whole screen composed again. The
// second argument, when 1, draws the board alone.
void compose(benchmark::State& state, bool caly, bool pokaz) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    const bool sama = state.range(1) == 1;
    const wsparcie::Ustawienia u = na_ekranie(state, sama);
    wsparcie::Gra g(u);
    g.czekaj(100);
    std::unique_ptr<tk::SdlBackend> okno;
    if (pokaz) {
        okno = std::make_unique<tk::SdlBackend>(
            tk::SdlOptions{.windowed = true, .size = u.ekran, .title = {}});
        okno->present(g.app().canvas(), g.app().compose());
    }
    // Every frame of the slide-in once before timing: the sharp copies are made on first use.
    for (int k = 1; k <= 25; ++k) {
        g.f1().NalozPNG("klatka" + std::to_string(k));
        g.app().compose();
    }
    const tk::Size ekran = g.app().screen_size();
    g.app().invalidate({0, 0, ekran.width, ekran.height});
    g.app().compose();
    int klatka = 1;
    for (auto _ : state) {
        if (caly) {
            g.app().invalidate({0, 0, ekran.width, ekran.height});
        } else {
            g.f1().NalozPNG("klatka" + std::to_string(klatka), true);
            klatka = klatka % 25 + 1;
        }
        const std::vector<tk::Rect> zmiany = g.app().compose();
        if (okno) {
            okno->present(g.app().canvas(), zmiany);
        }
    }
    podpisz(state, sama);
}

void BM_ComposeFullFrame(benchmark::State& s) {
    compose(s, true, false);
}
void BM_ComposeSlideInFrame(benchmark::State& s) {
    compose(s, false, false);
}
void BM_ComposeAndShowFullFrame(benchmark::State& s) {
    compose(s, true, true);
}
void BM_ComposeAndShowSlideInFrame(benchmark::State& s) {
    compose(s, false, true);
}
BENCHMARK(BM_ComposeFullFrame)->ArgsProduct({{0, 1, 2, 3}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeSlideInFrame)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeAndShowFullFrame)
    ->ArgsProduct({{0, 1, 2, 3}, {0}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeAndShowSlideInFrame)
    ->ArgsProduct({{0, 1, 2, 3}, {0}})
    ->Unit(benchmark::kMillisecond);

// The machine's floor for the frames above: one screen's pixels copied once, row by row, from
// one picture to another, the least any compositor writing the whole screen does.
void BM_CopyScreenFloor(benchmark::State& state) {
    const tk::Size e = kEkrany[static_cast<std::size_t>(state.range(0))];
    const tk::Image from(e.width, e.height, 0xFF102030u);
    tk::Image to(e.width, e.height);
    for (auto _ : state) {
        to.draw(from, {0, 0}, {0, 0, e.width, e.height});
        benchmark::DoNotOptimize(to.pixels.data());
        benchmark::ClobberMemory();
    }
    podpisz(state);
}
BENCHMARK(BM_CopyScreenFloor)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The floor for a slide-in frame: only the question area's pixels at the screen's scale copied
// once, the area that changes from one frame to the next.
void BM_CopyChangedAreaFloor(benchmark::State& state) {
    const tk::Size e = kEkrany[static_cast<std::size_t>(state.range(0))];
    const double k = tk::Scaling{.automatic = true}.factor_for(e);
    const int w = static_cast<int>(uklad::kPolePytania.w * k + 0.5);
    const int h = static_cast<int>(uklad::kPolePytania.h * k + 0.5);
    const tk::Image from(w, h, 0xFF102030u);
    tk::Image to(e.width, e.height);
    for (auto _ : state) {
        to.draw(from, {0, 0}, {0, 0, w, h});
        benchmark::DoNotOptimize(to.pixels.data());
        benchmark::ClobberMemory();
    }
    podpisz(state);
}
BENCHMARK(BM_CopyChangedAreaFloor)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// A slide-in frame whose sharp copy is not made yet: the copy of the frame decoded from its
// three-times-dense source and resampled, then blended and composed. Each frame of a question's
// slide-in costs this the first time it is shown at a scale.
void BM_ComposeSlideInFrameFirstTime(benchmark::State& state) {
    const wsparcie::Ustawienia u = na_ekranie(state);
    wsparcie::Gra g(u);
    g.czekaj(100);
    g.gracz().frame();
    int klatka = 1;
    for (auto _ : state) {
        state.PauseTiming();
        // A picture the compositor has not seen: the same frame decoded anew.
        auto png = std::make_shared<tk::Image>(
            *g.f1().magazyn().png_przezroczysty("klatka" + std::to_string(klatka)));
        klatka = klatka % 25 + 1;
        state.ResumeTiming();
        g.f1().ekran().animation->set_blend(
            png, g.f1().ekran().zdjecie->image(), 0, 352,
            [](const tk::Image& a, const tk::Image& b, int x, int y, tk::Image& out) {
                obrazy::nalozpng(a, b, x, y, out);
            });
        benchmark::DoNotOptimize(g.app().compose());
    }
    podpisz(state);
}
BENCHMARK(BM_ComposeSlideInFrameFirstTime)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Reading a base of 100 000 questions from disk and deciphering its header.
void BM_LoadBase100k(benchmark::State& state) {
    wsparcie::Folder folder;
    std::array<int, 12> ile{};
    ile.fill(100000 / 12);
    ile[11] += 100000 % 12;
    folder.zapisz("pytania.pdm", wsparcie::baza_testowa(ile));
    for (auto _ : state) {
        std::vector<std::string> zaszyfr =
            tk::read_lines(folder.sciezka() / "pytania.pdm", baza::kLimitBazy);
        baza::przytnij_linie(zaszyfr);
        benchmark::DoNotOptimize(baza::wczytaj2(zaszyfr));
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_LoadBase100k)->Unit(benchmark::kMillisecond);

// Start-up to the idle screen with the default base of 720 questions: both windows, every
// picture of the screen decoded (with its sharp copy on a dense screen), the base read and its
// header deciphered, the first frame composed (no window opened).
void start(benchmark::State& state) {
    const std::filesystem::path baza = std::filesystem::current_path() / "data" / "pytania.pdm";
    for (auto _ : state) {
        state.PauseTiming();
        auto folder = std::make_unique<wsparcie::Folder>();
        folder->zapisz("conf.cfg", {"0", "0", "1", "1", "1"});
        folder->zapisz("q.dkw", {"n"});
        if (std::filesystem::exists(baza)) {
            std::filesystem::copy_file(baza, folder->sciezka() / "pytania.pdm");
        } else {
            folder->zapisz("pytania.pdm", wsparcie::baza_testowa(
                                              {60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60}));
        }
        state.ResumeTiming();
        wsparcie::Gra g(na_ekranie(state), std::move(folder));
        g.czekaj(100);
        benchmark::DoNotOptimize(g.gracz().frame());
    }
    podpisz(state);
}

// The first start-up in a fresh process: fonts opened, code and built-in pictures paged in for
// the first time (run this one alone in a new process for the cold figure).
void BM_StartToIdleCold(benchmark::State& state) {
    start(state);
}
BENCHMARK(BM_StartToIdleCold)->Arg(3)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StartToIdle(benchmark::State& state) {
    start(state);
}
BENCHMARK(BM_StartToIdle)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// A whole game to the million on the headless backend, in virtual time.
void BM_WholeGameVirtualTime(benchmark::State& state) {
    wsparcie::Ustawienia u;
    u.pamiec = std::vector<std::string>(12, "0");
    wsparcie::Gra g(u);
    g.czekaj(100);
    for (auto _ : state) {
        g.f2().form.close();
        g.gracz().click("nowa_gra");
        while (g.stan().poziom >= 1 && g.stan().poziom <= 12) {
            g.czekaj_na_pytanie();
            g.kliknij_odpowiedz(g.indeks_poprawnej());
            g.czekaj(4000);
        }
        g.czekaj(9000);  // the million banner
    }
    state.counters["games/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeGameVirtualTime)->Unit(benchmark::kMillisecond);

// The random session of the tests: steps of a player at a person's pace, each followed by the
// checks of what must hold, in virtual time.
void BM_RandomSession(benchmark::State& state) {
    wsparcie::Sesja sesja({.klawiatura = state.range(0) != 0, .pakiet = true, .ziarno = 7});
    for (auto _ : state) {
        benchmark::DoNotOptimize(sesja.krok());
    }
    state.counters["steps/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RandomSession)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
