// Party mode under load and under attack, on 127.0.0.1: the host's action's time (median, 99th
// percentile) while a guest holds connections open, the threads and memory of the game
// meanwhile, and the game's CPU while 200 phones vote and while 500 phones sit idle with their
// audience page open. The phones and the attackers are another process (forked before any
// thread starts), so that the CPU measured is the game's and its server's alone.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "pomiary.h"
#include "support/gra.h"
#include "support/http.h"
#include "support/impreza.h"

namespace {

using pomiary::ms;
using pomiary::percentyl;
using pomiary::Zegar;
using wsparcie::Gniazdo;
using wsparcie::zadanie;

int watki() {
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/task")) {
        ++n;
    }
    return n;
}

double pamiec_mb() {
    std::ifstream f("/proc/self/status");
    std::string linia;
    while (std::getline(f, linia)) {
        if (linia.starts_with("VmRSS:")) {
            return std::stod(linia.substr(6)) / 1024.0;
        }
    }
    return 0;
}

// ---- the other process: phones and attackers, driven by one line at a time ----

int do_goscia[2];
int od_goscia[2];

std::string adres(int i) {
    return "127.0.0." + std::to_string(2 + i % 249);
}

void gosc() {
    FILE* we = fdopen(do_goscia[0], "r");
    std::vector<Gniazdo> trzymane;
    std::vector<std::pair<std::string, std::string>> telefony;  // address, cookie
    std::atomic<bool> czytaj{false};
    std::thread czytelnik;
    char bufor[4096];
    while (std::fgets(bufor, sizeof bufor, we) != nullptr) {
        std::string polecenie(bufor);
        polecenie.pop_back();
        char rodzaj[32] = {};
        char sciezka[256] = {};
        int port = 0;
        int ile = 0;
        std::sscanf(polecenie.c_str(), "%31s %d %255s %d", rodzaj, &port, sciezka, &ile);
        const std::string r = rodzaj;
        std::string odp = "ok";
        const std::string host = "Host: 127.0.0.1:" + std::to_string(port) + "\r\n";
        if (r == "telefony") {  // phones that open the audience page and keep its stream
            for (int i = 0; i < ile; ++i) {
                const std::string c =
                    wsparcie::zapytaj(adres(i), port,
                                      zadanie("GET", std::string(sciezka) + "/", port))
                        .naglowek("Set-Cookie");
                telefony.emplace_back(adres(i), c.substr(0, c.find(';')));
                trzymane.emplace_back(adres(i), port);
                trzymane.back().wyslij(zadanie("GET", std::string(sciezka) + "/zdarzenia", port,
                                               {{"Cookie", telefony.back().second}}));
            }
            // Their pages read what comes.
            czytaj = true;
            czytelnik = std::thread([&] {
                while (czytaj) {
                    for (Gniazdo& g : trzymane) {
                        g.czytaj(0);
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                }
            });
        } else if (r == "glosuj") {  // every phone votes in vote `ile`, all at once
            std::vector<std::future<int>> f;
            for (const auto& [skad, c] : telefony) {
                f.push_back(std::async(std::launch::async, [&, skad, c] {
                    return wsparcie::zapytaj(
                               skad, port,
                               zadanie("POST",
                                       std::string(sciezka) + "/glos/" + std::to_string(ile) + "/B",
                                       port, {{"Cookie", c}, {"X-Dukatowo", "1"}}))
                        .status;
                }));
            }
            int przyjete = 0;
            for (auto& x : f) {
                przyjete += x.get() == 200 ? 1 : 0;
            }
            odp = "ok " + std::to_string(przyjete);
        } else if (r == "wolne_glowy" || r == "wolne_ciala" || r == "bezczynne") {
            const int adresow = r == "wolne_glowy" ? 1 : (r == "wolne_ciala" ? 20 : 220);
            for (int i = 0; i < ile; ++i) {
                trzymane.emplace_back("127.0.0." + std::to_string(30 + i % adresow), port);
                if (r == "wolne_glowy") {
                    trzymane.back().wyslij("GET " + std::string(sciezka) + "/ HTTP/1.1\r\n" + host);
                } else if (r == "wolne_ciala") {
                    trzymane.back().wyslij("POST " + std::string(sciezka) +
                                           "/glos/1/A HTTP/1.1\r\n" + host +
                                           "X-Dukatowo: 1\r\nContent-Length: 900\r\n\r\nxx");
                }
            }
        } else if (r == "strumienie") {
            for (int i = 0; i < ile; ++i) {
                trzymane.emplace_back(adres(i), port);
                trzymane.back().wyslij(zadanie("GET", std::string(sciezka) + "/zdarzenia", port));
            }
        } else if (r == "puszczaj") {
            czytaj = false;
            if (czytelnik.joinable()) {
                czytelnik.join();
            }
            trzymane.clear();
            telefony.clear();
        } else if (r == "koniec") {
            break;
        }
        odp += "\n";
        if (write(od_goscia[1], odp.data(), odp.size()) < 0) {
            break;
        }
    }
    czytaj = false;
    if (czytelnik.joinable()) {
        czytelnik.join();
    }
}

// The parent's side: a line to the guest, and its answer, while the game's loop runs.
std::string do_goscia_(wsparcie::Impreza& imp, const std::string& polecenie) {
    const std::string linia = polecenie + "\n";
    if (write(do_goscia[1], linia.data(), linia.size()) < 0) {
        return {};
    }
    return imp.w_tle([] {
        std::string odp;
        char c;
        while (read(od_goscia[0], &c, 1) == 1 && c != '\n') {
            odp += c;
        }
        return odp;
    });
}

// The host's action on the idle screen (the game refuses it, so nothing changes), timed from
// the button to the answer; 5 s when none came.
std::vector<double> akcje_prowadzacego(wsparcie::Impreza& imp, int ile) {
    std::vector<double> t;
    for (int i = 0; i < ile; ++i) {
        const auto t0 = Zegar::now();
        const bool jest = imp.w_tle([&] {
            auto c = imp.klient();
            c.set_read_timeout(5, 0);
            return static_cast<bool>(c.Post(imp.h + "/akcja/fifti"));
        });
        t.push_back(jest ? ms(Zegar::now() - t0) : 5000.0);
    }
    return t;
}

struct Atak {
    const char* nazwa;
    const char* polecenie;
    int ile;
};
constexpr Atak kAtaki[] = {
    {"none", "", 0},
    {"slow_heads_1000_one_address", "wolne_glowy", 1000},
    {"slow_bodies_400", "wolne_ciala", 400},
    {"idle_connections_2000", "bezczynne", 2000},
    {"audience_streams_300", "strumienie", 300},
};

void BM_HostUnderAttack(benchmark::State& state) {
    const Atak& atak = kAtaki[state.range(0)];
    wsparcie::Gra g(pomiary::prowadzacy());
    g.czekaj(200);
    wsparcie::Impreza imp(g);
    if (atak.ile > 0) {
        do_goscia_(imp, std::string(atak.polecenie) + " " + std::to_string(imp.serwer->port()) +
                            " " + imp.a + " " + std::to_string(atak.ile));
        imp.w_tle([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            return 0;
        });
    }
    std::vector<double> t;
    for (auto _ : state) {
        t = akcje_prowadzacego(imp, 40);
    }
    state.counters["median_ms"] = percentyl(t, 0.5);
    state.counters["p99_ms"] = percentyl(t, 0.99);
    state.counters["threads"] = watki();
    state.counters["rss_mb"] = pamiec_mb();
    do_goscia_(imp, "puszczaj");
}
BENCHMARK(BM_HostUnderAttack)->DenseRange(0, 4)->Iterations(1)->Unit(benchmark::kMillisecond);

// 200 phones with their page open vote at once, ten times: the game's CPU from the first vote
// to a second after the last answer, as a share of one core.
void BM_TwoHundredPhonesVoteCpu(benchmark::State& state) {
    wsparcie::Gra g(pomiary::prowadzacy());
    g.czekaj(200);
    wsparcie::Impreza imp(g);
    do_goscia_(imp, "telefony " + std::to_string(imp.serwer->port()) + " " + imp.a + " 200");
    imp.akcja("nowa");
    imp.akcja("dalej");
    g.czekaj_na_pytanie();
    imp.akcja("publicznosc");
    double cpu = 0;
    double sekund = 0;
    double przyjete = 0;
    for (auto _ : state) {
        for (int runda = 0; runda < 10; ++runda) {
            g.f1().porzuc_glosowanie();
            g.f1().otworz_glosowanie();
            g.app().settle();
            const auto t0 = Zegar::now();
            const double c0 = pomiary::cpu_procesu_s();
            const std::string odp =
                do_goscia_(imp, "glosuj " + std::to_string(imp.serwer->port()) + " " + imp.a + " " +
                                    std::to_string(g.f1().glosowanie.nr()));
            imp.w_tle([] {
                std::this_thread::sleep_for(std::chrono::seconds(1));
                return 0;
            });
            cpu += pomiary::cpu_procesu_s() - c0;
            sekund += ms(Zegar::now() - t0) / 1000.0;
            przyjete += odp.size() > 3 ? std::stod(odp.substr(3)) : 0;
        }
    }
    state.counters["cpu_percent_of_core"] = 100.0 * cpu / sekund;
    state.counters["cpu_ms_per_vote_of_200"] = 1000.0 * cpu / 10;
    state.counters["votes_counted"] = przyjete;
    do_goscia_(imp, "puszczaj");
}
BENCHMARK(BM_TwoHundredPhonesVoteCpu)->Iterations(1)->Unit(benchmark::kMillisecond);

// 500 phones with the audience page open and nothing happening, for 10 s.
void BM_FiveHundredIdlePhonesCpu(benchmark::State& state) {
    wsparcie::Gra g(pomiary::prowadzacy());
    g.czekaj(200);
    wsparcie::Impreza imp(g);
    do_goscia_(imp, "telefony " + std::to_string(imp.serwer->port()) + " " + imp.a + " 500");
    double procent = 0;
    for (auto _ : state) {
        const auto t0 = Zegar::now();
        const double c0 = pomiary::cpu_procesu_s();
        imp.w_tle([] {
            std::this_thread::sleep_for(std::chrono::seconds(10));
            return 0;
        });
        procent = 100.0 * (pomiary::cpu_procesu_s() - c0) / (ms(Zegar::now() - t0) / 1000.0);
    }
    state.counters["cpu_percent_of_core"] = procent;
    state.counters["pages_open"] = imp.serwer->podlaczone_telefony();
    state.counters["threads"] = watki();
    state.counters["rss_mb"] = pamiec_mb();
    do_goscia_(imp, "puszczaj");
}
BENCHMARK(BM_FiveHundredIdlePhonesCpu)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The guest's process first, while this one has no other thread.
    if (pipe(do_goscia) != 0 || pipe(od_goscia) != 0) {
        return 1;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(do_goscia[1]);
        close(od_goscia[0]);
        gosc();
        _exit(0);
    }
    close(do_goscia[0]);
    close(od_goscia[1]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const std::string koniec = "koniec\n";
    if (write(do_goscia[1], koniec.data(), koniec.size()) < 0) {
        return 1;
    }
    waitpid(pid, nullptr, 0);
    return 0;
}
