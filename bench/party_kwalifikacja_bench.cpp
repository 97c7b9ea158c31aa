// The qualifying round with 50 candidates on 127.0.0.2-51, each at its own network delay: how
// close the game's times come to the moments the guests tapped (median and worst), how soon
// after the last tap the television starts the reveal, and the CPU the round takes. The game
// runs on the headless backend with its timers kept to real time; this thread is its loop,
// the phones are other threads of this process.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "party/kwalifikacja.h"
#include "pomiary.h"
#include "support/gra.h"
#include "support/impreza.h"

namespace {

using pomiary::ms;
using pomiary::percentyl;
using pomiary::Zegar;

double cpu_watku_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

void BM_QualifyingRoundOf50(benchmark::State& state) {
    wsparcie::Ustawienia u;
    u.klawiatura = true;
    u.dzwiek = false;
    auto folder = wsparcie::Gra::przygotuj(u);
    const impreza::PytanieKolejnosci p{"Ułóż od najstarszego:",
                                       {"Grunwald", "Chrzest Polski", "Unia lubelska", "Cedynia"},
                                       {1, 3, 0, 2}};
    folder->zapisz("kolejnosc.pdm", impreza::zapisz_kolejnosci({p}, "bench"));
    wsparcie::Gra g(u, std::move(folder));
    g.czekaj(200);
    wsparcie::Impreza imp(g);
    constexpr int kIle = 50;
    std::vector<std::unique_ptr<wsparcie::Telefon>> tel;
    std::vector<int> opoznienie, mysli;
    for (int i = 0; i < kIle; ++i) {
        opoznienie.push_back((i % 6) * 20);  // 0..100 ms each way
        mysli.push_back(1500 + (i * 137) % 3000);
        tel.push_back(std::make_unique<wsparcie::Telefon>(imp, "127.0.0." + std::to_string(i + 2),
                                                          opoznienie.back()));
        imp.w_tle([&] {
            return tel.back()->post("/kandydat", "Gracz " + std::string(1, 'A' + i % 26) +
                                                     std::string(1, 'a' + i / 26));
        });
        tel.back()->otworz();
    }
    // The last to tap is near the router: its tap is its answer's arrival.
    mysli[0] = 4800;
    opoznienie[0] = 0;
    for (int i = 0; i < 2000 && imp.serwer->podlaczone_telefony() < kIle; ++i) {
        imp.petla(5);
    }
    // The same phones with their pages open and no round: what the round adds is the rest.
    const double spoczynek0 = 1000 * pomiary::cpu_procesu_s();
    const Zegar::time_point s0 = Zegar::now();
    while (Zegar::now() - s0 < std::chrono::seconds(2)) {
        imp.petla(20);
    }
    const double cpu_spoczynku =
        (1000 * pomiary::cpu_procesu_s() - spoczynek0) / ms(Zegar::now() - s0);
    std::vector<double> bledy;
    double do_odkrycia = 0, cpu_proc = 0, cpu_petli = 0, trwala = 0;
    for (auto _ : state) {
        const double proc0 = 1000 * pomiary::cpu_procesu_s(), petla0 = cpu_watku_ms();
        imp.akcja("kwalifikacja");
        // The moment the game stamped as the question's appearance (its server's clock is this
        // process's steady clock in milliseconds).
        const Zegar::time_point pokazano{
            std::chrono::milliseconds(g.f1().kwalifikacja()->runda().pokazano())};
        const std::uint32_t runda = g.f1().kwalifikacja()->runda().runda();
        std::vector<std::future<int>> odp;
        for (int i = 0; i < kIle; ++i) {
            odp.push_back(tel[static_cast<std::size_t>(i)]->odpowiedz(
                pokazano, runda, mysli[static_cast<std::size_t>(i)], i % 5 == 4 ? "ABCD" : "BDAC"));
        }
        // The loop as the program runs it: timers due by real time, posted events between.
        Zegar::time_point ostatnio = Zegar::now(), odkryto{};
        for (int i = 0; i < 20000 && odkryto == Zegar::time_point{}; ++i) {
            imp.petla(2);
            const Zegar::time_point teraz = Zegar::now();
            g.czekaj(
                std::chrono::duration_cast<std::chrono::milliseconds>(teraz - ostatnio).count());
            ostatnio += std::chrono::duration_cast<std::chrono::milliseconds>(teraz - ostatnio);
            if (g.f1().kwalifikacja()->runda().trwa() == false) {
                g.gracz().frame();
                odkryto = Zegar::now();
            }
        }
        for (std::future<int>& f : odp) {
            f.get();
        }
        cpu_proc = 1000 * pomiary::cpu_procesu_s() - proc0;
        cpu_petli = cpu_watku_ms() - petla0;
        trwala = ms(odkryto - pokazano);
        do_odkrycia = ms(odkryto - (pokazano + std::chrono::milliseconds(mysli[0])));
        const auto wyniki = g.f1().kwalifikacja()->runda().wyniki();
        for (const impreza::WynikKandydata& w : wyniki) {
            for (int i = 0; i < kIle; ++i) {
                if (w.dobrze && w.imie == "Gracz " + std::string(1, 'A' + i % 26) +
                                              std::string(1, 'a' + i / 26)) {
                    bledy.push_back(std::abs(static_cast<double>(w.czas_ms) -
                                             mysli[static_cast<std::size_t>(i)]));
                }
            }
        }
    }
    state.counters["answers_right"] = static_cast<double>(bledy.size());
    state.counters["error_median_ms"] = percentyl(bledy, 0.5);
    state.counters["error_worst_ms"] = percentyl(bledy, 1.0);
    state.counters["last_tap_to_reveal_ms"] = do_odkrycia;
    state.counters["round_ms"] = trwala;
    state.counters["cpu_process_pct"] = 100.0 * cpu_proc / trwala;
    state.counters["cpu_game_loop_pct"] = 100.0 * cpu_petli / trwala;
    state.counters["cpu_process_idle_pct"] = 100.0 * cpu_spoczynku;
    imp.serwer->zatrzymaj();  // closes the phones' pages
}
BENCHMARK(BM_QualifyingRoundOf50)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
