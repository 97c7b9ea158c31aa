// The question editor: from "save" to a set the next game can play (checks, line breaks, the
// base, both files written), for a set of twelve questions and for one as large as the game's
// own; and one preview of the board.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "edytor/edytor.h"
#include "edytor/podglad.h"
#include "questions/baza.h"
#include "questions/zestawy.h"
#include "screens/uklad.h"
#include "toolkit/sdl/ttf_text.h"
#include "toolkit/textfile.h"

#ifndef DK_SOURCE_TSV
#define DK_SOURCE_TSV ""
#endif

namespace {

namespace fs = std::filesystem;

// Gives the text that is saved: the whole source file when `duze` is set, otherwise a header and
// twelve generated rows. The row number goes into both the question and answer A, so no two rows
// are alike; row 3 asks about "pytania 3" and offers "Ania 3". Every generated line ends in a
// newline, which the question count in BM_ZapisDoGry relies on.
std::string zrodlo(bool duze) {
    if (duze) {
        std::ifstream f(DK_SOURCE_TSV, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    std::string tsv = "poziom\tpytanie\tA\tB\tC\tD\tpoprawna\n";
    for (int l = 1; l <= 12; ++l) {
        const std::string n = std::to_string(l);
        tsv += n + "\tJak ma na imię panna młoda z pytania " + n + "?\tAnia " + n +
               "\tKasia\tBasia\tZosia\tA\n";
    }
    return tsv;
}

void BM_ZapisDoGry(benchmark::State& state) {
    // The argument is part of the directory name, so the small and large runs never share files;
    // leftovers of an interrupted run are cleared first.
    const fs::path dir =
        fs::temp_directory_path() / ("dk_edytor_bench_" + std::to_string(state.range(0)));
    fs::remove_all(dir);
    fs::create_directories(dir);
    tk::DiskFiles pliki(dir);
    tk::TtfText litery;
    const tk::Font pismo{true, false, uklad::kPismoPytan};
    // The lambda holds `litery` and `pismo` by reference, so both must be declared before the
    // editor and outlive it.
    edytor::Edytor e(pliki, "t", [&](std::string_view t) { return litery.measure(t, pismo).width; },
                     {});
    // Requests are handed straight to `obsluz`; this port is the one repeated in the host header
    // below, so change both together.
    e.ustaw_port(1);
    edytor::Zadanie z;
    z.metoda = "POST";
    z.adres = "127.0.0.1";
    z.naglowki["host"] = "127.0.0.1:1";
    z.sciezka = "/e/t/nowy";
    z.zapytanie["nazwa"] = "Zestaw";
    e.obsluz(z);
    z.sciezka = "/e/t/zapisz";
    z.tresc = zrodlo(state.range(0) != 0);
    // Goes up by one with each save: the first request carries 1, the second 2.
    int wersja = 1;
    std::size_t pytan = 0;
    for (auto _ : state) {
        z.zapytanie["wersja"] = std::to_string(wersja++);
        const edytor::Odpowiedz o = e.obsluz(z);
        if (o.status != 200) {
            // The range-for does not end by itself after an error, hence the break; the cleanup
            // below still runs.
            state.SkipWithError(o.tresc.c_str());
            break;
        }
        // Newlines less the header's: 13 - 1 = 12 for the generated set.
        pytan = static_cast<std::size_t>(std::count(z.tresc.begin(), z.tresc.end(), '\n') - 1);
    }
    state.counters["pytan"] = static_cast<double>(pytan);
    // The other half of "playable": what the next game's start does with the saved set.
    if (state.range(0) != 0) {
        const auto p = zestawy::pliki(pliki, "Zestaw");
        // Timed by hand, outside the measured loop, so it shows only in its own counter: the mean
        // of kRazy passes, 50 ms in total giving 2.5.
        const auto t0 = std::chrono::steady_clock::now();
        constexpr int kRazy = 20;
        for (int i = 0; i < kRazy; ++i) {
            // Read afresh on each pass, so the file access counts too and trimming starts from
            // untouched lines.
            std::vector<std::string> linie = tk::read_lines(pliki, p->baza, baza::kLimitBazy);
            baza::przytnij_linie(linie);
            benchmark::DoNotOptimize(baza::wczytaj2(linie));
        }
        state.counters["gra_wczytuje_ms"] =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count() /
            kRazy;
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_ZapisDoGry)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Podglad(benchmark::State& state) {
    // Built before the loop, so only drawing is timed.
    edytor::Podglad p(std::make_unique<tk::TtfText>());
    std::size_t bajtow = 0;
    for (auto _ : state) {
        bajtow = p.rysuj("Jak ma na imię", "panna młoda?", {"Ania", "Kasia", "Basia", "Zosia"},
                         static_cast<int>(state.range(0)))
                     .size();
    }
    state.counters["bajtow"] = static_cast<double>(bajtow);
}
BENCHMARK(BM_Podglad)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
