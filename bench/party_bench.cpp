// Party mode on 127.0.0.1: how fast a host's button reaches the television and comes back to
// the host's page, how many votes per second the game takes, how long the game's loop works
// between two frames while 200 phones vote, and how soon the chart grows after the last vote.
// The game runs on the headless backend; this thread is its loop, the phones are other threads.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>

#include "pomiary.h"
#include "support/gra.h"
#include "support/impreza.h"

namespace {

using pomiary::ms;
using pomiary::percentyl;
using pomiary::Zegar;

// The host's page: an event stream whose every message is timed as it arrives.
class Strona {
  public:
    explicit Strona(const wsparcie::Impreza& imp)
        : watek_([this, &imp] {
              std::string bufor;
              imp.klient().Get(imp.h + "/zdarzenia", [&](const char* d, std::size_t n) {
                  bufor.append(d, n);
                  std::size_t p;
                  while ((p = bufor.find("\n\n")) != std::string::npos) {
                      if (bufor.starts_with("data: ")) {
                          const std::lock_guard lock(mutex_);
                          wiadomosci_.push_back({Zegar::now(), bufor.substr(6, p - 6)});
                      }
                      bufor.erase(0, p + 2);
                  }
                  return !koniec_;
              });
          }) {}
    ~Strona() {
        koniec_ = true;
        watek_.join();
    }
    // The arrival time of the first message after `od` that holds `tekst`, if any yet.
    std::optional<Zegar::time_point> przyszla(Zegar::time_point od, const std::string& tekst) {
        const std::lock_guard lock(mutex_);
        for (const auto& [kiedy, dane] : wiadomosci_) {
            if (kiedy >= od && dane.find(tekst) != std::string::npos) {
                return kiedy;
            }
        }
        return std::nullopt;
    }

  private:
    std::mutex mutex_;
    std::vector<std::pair<Zegar::time_point, std::string>> wiadomosci_;
    std::atomic<bool> koniec_{false};
    std::thread watek_;
};

// A marked answer: from the button to the marked box on the television (composed) and to the
// host's page (the snapshot with the mark), over 1000 answers.
void BM_HostActionToTelevisionAndPage(benchmark::State& state) {
    wsparcie::Gra g(pomiary::prowadzacy());
    g.czekaj(200);
    wsparcie::Impreza imp(g);
    Strona strona(imp);
    std::vector<double> do_tv;
    std::vector<double> do_strony;
    for (auto _ : state) {
        while (do_tv.size() < 1000) {
            if (!g.f1().gra_trwa()) {
                g.f2().form.close();  // the score table's OK, at the computer
                imp.akcja("nowa");
            }
            imp.akcja("dalej");
            g.czekaj_na_pytanie();
            const int litera = g.indeks_poprawnej();
            // The timed part: the page's button, the game's loop, the television, the page.
            const auto t0 = Zegar::now();
            std::optional<Zegar::time_point> tv;
            auto wynik = std::async(std::launch::async, [&] {
                return imp.klient().Post(imp.h + "/akcja/" + std::string(1, 'A' + litera));
            });
            for (int i = 0; i < 2000 && !tv; ++i) {
                imp.petla(5);
                if (g.f1().faza() == gra::Faza::odpowiedz_zaznaczona) {
                    g.gracz().frame();
                    tv = Zegar::now();
                }
            }
            wynik.get();
            const std::string znak = "\"zaznaczona\":" + std::to_string(litera);
            std::optional<Zegar::time_point> strona_ma;
            for (int i = 0; i < 2000 && !strona_ma; ++i) {
                imp.petla(1);
                strona_ma = strona.przyszla(t0, znak);
            }
            if (tv && strona_ma) {
                do_tv.push_back(ms(*tv - t0));
                do_strony.push_back(ms(*strona_ma - t0));
            }
            // Not timed: the verdict and the pause; at level 10 the host resigns.
            imp.akcja("dalej");
            g.czekaj(7000);
            if (g.stan().poziom >= 10 && g.f1().gra_trwa()) {
                imp.akcja("dalej");
                g.czekaj_na_pytanie();
                imp.akcja("rezygnuj");
            }
        }
    }
    state.counters["tv_median_ms"] = percentyl(do_tv, 0.5);
    state.counters["tv_p99_ms"] = percentyl(do_tv, 0.99);
    state.counters["page_median_ms"] = percentyl(do_strony, 0.5);
    state.counters["page_p99_ms"] = percentyl(do_strony, 0.99);
    state.counters["actions"] = static_cast<double>(do_tv.size());
}
BENCHMARK(BM_HostActionToTelevisionAndPage)->Iterations(1)->Unit(benchmark::kMillisecond);

// 200 phones vote at once while the chart of the last vote grows: votes per second, the longest
// turn of the game's loop (posted votes, timers and composing one frame) meanwhile, and the
// time from the last vote of a vote every phone has joined to the chart starting to grow.
void BM_TwoHundredPhones(benchmark::State& state) {
    wsparcie::Gra g(pomiary::prowadzacy());
    g.czekaj(200);
    wsparcie::Impreza imp(g);
    imp.akcja("nowa");
    imp.akcja("dalej");
    g.czekaj_na_pytanie();
    const std::vector<std::string> tel = imp.telefony(200);
    imp.akcja("publicznosc");
    double najdluzsza = 0;
    double glosow = 0;
    double sekund = 0;
    for (auto _ : state) {
        for (int runda = 0; runda < 10; ++runda) {
            g.f1().porzuc_glosowanie();
            g.f1().otworz_glosowanie();
            g.f1().pytaniedopublicznosci();  // a chart growing meanwhile, as after a vote
            const std::uint32_t nr = g.f1().glosowanie.nr();
            const auto t0 = Zegar::now();
            auto wysylka = std::async(std::launch::async, [&] {
                std::vector<std::future<int>> f;
                for (int i = 0; i < 200; ++i) {
                    f.push_back(std::async(std::launch::async, [&, i] {
                        return imp.glos(tel[i], nr, static_cast<char>('A' + i % 4));
                    }));
                }
                int ok = 0;
                for (auto& x : f) {
                    ok += x.get() == 200 ? 1 : 0;
                }
                return ok;
            });
            while (wysylka.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
                const auto p = Zegar::now();
                imp.petla(1);
                g.czekaj(10);  // one tick of the chart's growth
                g.gracz().frame();
                najdluzsza = std::max(najdluzsza, ms(Zegar::now() - p));
            }
            glosow += wysylka.get();
            sekund += ms(Zegar::now() - t0) / 1000.0;
        }
    }
    state.counters["votes_per_s"] = glosow / sekund;
    state.counters["votes"] = glosow;
    state.counters["slowest_loop_turn_ms"] = najdluzsza;
}
BENCHMARK(BM_TwoHundredPhones)->Iterations(1)->Unit(benchmark::kMillisecond);

// From the last vote of a vote that every joined phone (its audience page open) takes part in,
// to the television composing the first frame of the chart.
void BM_LastVoteToChart(benchmark::State& state) {
    wsparcie::Gra g(pomiary::prowadzacy());
    g.czekaj(200);
    wsparcie::Impreza imp(g);
    constexpr int kTelefony = 20;
    const std::vector<std::string> tel = imp.telefony(kTelefony);
    imp.otworz_strony(tel);
    std::vector<double> czasy;
    for (auto _ : state) {
        for (int runda = 0; runda < 50; ++runda) {
            imp.akcja("nowa");
            imp.akcja("dalej");
            g.czekaj_na_pytanie();
            imp.akcja("publicznosc");
            g.czekaj(4000);  // the delay now waits just before its chart
            const std::uint32_t nr = g.f1().glosowanie.nr();
            std::atomic<std::int64_t> ostatni{0};
            auto wysylka = std::async(std::launch::async, [&] {
                for (int i = 0; i < kTelefony; ++i) {
                    if (i == kTelefony - 1) {
                        ostatni = Zegar::now().time_since_epoch().count();
                    }
                    imp.glos(tel[i], nr, 'B');
                }
            });
            std::optional<Zegar::time_point> wykres;
            for (int i = 0; i < 4000 && !wykres; ++i) {
                imp.petla(1);
                if (g.f1().ekran().publika_tlo->visible()) {
                    g.gracz().frame();
                    wykres = Zegar::now();
                }
            }
            wysylka.get();
            if (wykres) {
                czasy.push_back(ms(*wykres - Zegar::time_point(Zegar::duration(ostatni.load()))));
            }
            imp.akcja("rezygnuj");
            g.f2().form.close();
        }
    }
    state.counters["median_ms"] = percentyl(czasy, 0.5);
    state.counters["max_ms"] = percentyl(czasy, 1.0);
    state.counters["votes"] = static_cast<double>(czasy.size());
}
BENCHMARK(BM_LastVoteToChart)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
