// The three lifelines: the draws and shares on their own, with a seeded generator, and the icons,
// delays and displays in a whole game with the computer host.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "lifelines/polnapol.h"
#include "lifelines/publicznosc.h"
#include "lifelines/telefon.h"
#include "support/gra.h"
#include "toolkit/random.h"

namespace {

using wsparcie::Gra;
using wsparcie::Ustawienia;

// A seeded source of draws, as the game's generator gives them.
struct Los {
    explicit Los(std::uint64_t ziarno) : r(ziarno) {}
    tk::Random r;
    // The returned function holds a pointer to this Los, so the Los must outlive it. Functions
    // from one Los share its generator: calling f() again inside a loop continues the sequence
    // instead of restarting it.
    kola::Losuj f() {
        return [this](int n) { return r.random(n); };
    }
};

// Draws that start with fixed values and go on from a seeded generator.
kola::Losuj najpierw(std::vector<int> stale, Los& los) {
    // The fixed values and the position i live inside the returned function, so each call of
    // najpierw starts the list from its first value. los is held by reference and must outlive the
    // function.
    return [stale, i = std::size_t{0}, &los](int n) mutable {
        // A fixed value is handed out without looking at n, so the caller has to pick values below
        // the range that the tested code will ask for.
        return i < stale.size() ? stale[i++] : los.r.random(n);
    };
}

// Five standard deviations of a count of n draws that hit with chance p: never exceeded by a
// sound generator, and a wrong chance moves the count far beyond it.
double tolerancja(int n, double p) {
    // The square root is the standard deviation of a binomial count. For n = 30000 and p = 1/3 it
    // is about 81.6, so the tolerance is about 409 around an expected 10000. The added 1 keeps
    // some slack when the deviation is tiny.
    return 5 * std::sqrt(n * p * (1 - p)) + 1;
}

int suma(const kola::Glosy& g) {
    return g.procent[0] + g.procent[1] + g.procent[2] + g.procent[3];
}

// ---- fifty-fifty and the friend ----

TEST(Polnapol, KeepsEachWrongAnswerAboutOneTimeInThree) {
    Los los(7);
    for (int poprawna = 0; poprawna < 4; ++poprawna) {
        std::array<int, 4> ile{};
        for (int n = 0; n < 30000; ++n) {
            // The answer left standing beside the correct one is counted, so over 30000 draws each
            // of the three wrong answers should come up about 10000 times.
            ++ile[kola::ktora_zostaje(poprawna, los.f())];
        }
        for (int i = 0; i < 4; ++i) {
            if (i == poprawna) {
                // This must be exactly zero: the correct answer stays anyway, and returning it
                // would leave one answer instead of two.
                EXPECT_EQ(ile[i], 0);
            } else {
                EXPECT_NEAR(ile[i], 10000, tolerancja(30000, 1.0 / 3)) << poprawna << " " << i;
            }
        }
    }
}

TEST(Telefon, RightOrWrongByLevelAndPhraseAndLetterAgree) {
    const auto& pewne = kola::frazy_pewne();
    const auto& niepewne = kola::frazy_niepewne();
    // The set merges both lists, so a phrase that stands in both counts once towards the 13.
    std::set<std::string_view> wszystkie(pewne.begin(), pewne.end());
    wszystkie.insert(niepewne.begin(), niepewne.end());
    EXPECT_EQ(wszystkie.size(), 13u);
    // True when the phrase is missing from the list of unsure phrases. Expecting false for a wrong
    // friend therefore demands a phrase from that list, while one shared by both lists is still
    // accepted.
    auto tylko_pewna = [&](std::string_view f) {
        return std::find(niepewne.begin(), niepewne.end(), f) == niepewne.end();
    };
    // The mirror image for a friend who is right: expecting false demands a phrase from the list
    // of sure ones.
    auto tylko_niepewna = [&](std::string_view f) {
        return std::find(pewne.begin(), pewne.end(), f) == pewne.end();
    };

    struct Przypadek {
        int poziom;
        double zle;  // share of wrong answers
    };
    // Over 40000 calls these shares mean about 80 wrong answers at level 1, 8000 at level 10,
    // 13333 at level 11 and 20000 at level 12.
    for (const Przypadek& p : {Przypadek{1, 1.0 / 499}, Przypadek{10, 1.0 / 5},
                               Przypadek{11, 1.0 / 3}, Przypadek{12, 0.5}}) {
        SCOPED_TRACE(p.poziom);
        // Seeding by level makes each case repeatable by itself, whatever cases are added or
        // removed before it.
        Los los(p.poziom);
        const int razy = 40000;
        int zle = 0;
        std::array<int, 4> zle_litery{};
        for (int n = 0; n < razy; ++n) {
            // The correct answer rotates through the four letters, so each is correct in 10000 of
            // the calls and a bias towards one letter can't hide.
            const int poprawna = n % 4;
            const kola::Rada r = kola::zadzwon(p.poziom, poprawna, {}, los.f());
            if (r.litera != poprawna) {
                ++zle;
                // Counts the distance from the correct letter, going round past D: correct 3 and
                // named 0 give (0 - 3 + 4) % 4 = 1. Slot 0 stays empty because the letters differ
                // here.
                ++zle_litery[(r.litera - poprawna + 4) % 4];
                EXPECT_FALSE(tylko_pewna(r.fraza)) << r.fraza;
            } else {
                EXPECT_FALSE(tylko_niepewna(r.fraza)) << r.fraza;
            }
        }
        EXPECT_NEAR(zle, razy * p.zle, tolerancja(razy, p.zle));
        if (p.poziom == 12) {
            // A wrong friend names each of the three wrong letters alike.
            for (int k = 1; k < 4; ++k) {
                // The expected value and the tolerance come from the wrong answers actually
                // counted, not from the theoretical 20000, so this check doesn't depend on how the
                // right-or-wrong draw fell.
                EXPECT_NEAR(zle_litery[k], zle / 3.0, tolerancja(zle, 1.0 / 3)) << k;
            }
        }
    }
}

TEST(Telefon, AfterFiftyFiftyAndOutsideTheGame) {
    Los los(3);
    // Only B (correct) and D are left: a wrong friend names D.
    const kola::Usuniete usuniete{true, false, true, false};
    std::set<int> litery;
    for (int n = 0; n < 2000; ++n) {
        // Level 12 is used because the friend is wrong about half the time there, so 2000 calls
        // are ample to meet both outcomes.
        litery.insert(kola::zadzwon(12, 1, usuniete, los.f()).litera);
    }
    // Comparing the whole set checks two things at once: neither removed letter is ever named, and
    // both remaining ones are.
    EXPECT_EQ(litery, (std::set<int>{1, 3}));

    // Outside levels 1..12 the friend is wrong, and only the phrase and letter are drawn.
    for (int poziom : {0, 13}) {
        // Records the range asked for in each draw, which pins down the number and the order of
        // the draws as well as their results.
        std::vector<int> zakresy;
        const kola::Rada r = kola::zadzwon(poziom, 2, {}, [&](int n) {
            zakresy.push_back(n);
            // Answering with the highest value in the range makes the result fixed: the letter
            // draw gives 3, which differs from the correct 2 and so stands without another draw.
            return n - 1;
        });
        // The phrase is drawn first, out of six, then the letter, out of four. A draw for right or
        // wrong would add a third entry.
        EXPECT_EQ(zakresy, (std::vector<int>{6, 4})) << poziom;
        EXPECT_EQ(r.fraza, "Jestem prawie pewien, że to");
        EXPECT_EQ(r.litera, 3);
    }
}

// ---- the audience ----

TEST(Publicznosc, WrongAboutOnceInNPerLevel) {
    struct Przypadek {
        int poziom;
        // The audience is wrong once in n calls, so level 9 with n = 19 expects about 2105 wrong
        // results in 40000.
        int n;
    };
    for (const Przypadek& p :
         {Przypadek{1, 499}, Przypadek{9, 19}, Przypadek{11, 7}, Przypadek{12, 2}}) {
        Los los(100 + p.poziom);
        const int razy = 40000;
        int zle = 0;
        for (int i = 0; i < razy; ++i) {
            zle += kola::publicznosc_ma_racje(p.poziom, los.f()) ? 0 : 1;
        }
        EXPECT_NEAR(zle, razy / double(p.n), tolerancja(razy, 1.0 / p.n)) << p.poziom;
    }
}

TEST(Publicznosc, SharesKeepToTheirRangesPerLevelAndAddUpTo100) {
    // Range of the correct share, four answers with the audience right, and two answers left.
    struct Zakres {
        // Both ends belong to the range, so it holds doo - od + 1 values.
        int od, doo;
    };
    // Indexed by level minus one, like dwie below, so the row order matters. From level 10 on the
    // correct share can be as low as 25, the least that can still be a largest share of four.
    const std::array<Zakres, 12> cztery{{{60, 79},
                                         {55, 74},
                                         {50, 69},
                                         {45, 64},
                                         {40, 59},
                                         {35, 54},
                                         {35, 44},
                                         {35, 44},
                                         {30, 39},
                                         {25, 34},
                                         {25, 34},
                                         {25, 34}}};
    const std::array<Zakres, 12> dwie{{{60, 79},
                                       {60, 79},
                                       {55, 74},
                                       {55, 69},
                                       {50, 64},
                                       {50, 64},
                                       {50, 59},
                                       {50, 59},
                                       {50, 54},
                                       {50, 54},
                                       {50, 54},
                                       {50, 54}}};
    Los los(11);
    for (int poziom = 1; poziom <= 12; ++poziom) {
        SCOPED_TRACE(poziom);
        // c4 and c2 collect the correct answer's shares when the audience is right, with four and
        // with two answers left; zle4 and zle2 do the same for a wrong audience. They start empty
        // for each level.
        std::set<int> c4, c2, zle4, zle2;
        for (int n = 0; n < 3000; ++n) {
            const int pop = n % 4;
            // The offset is 1 to 3, so zla never equals pop. For n = 7, pop is 3 and zla is (3 + 1
            // + 1) % 4 = 1. Twelve consecutive values of n run through all twelve pairs.
            const int zla = (pop + 1 + n % 3) % 4;

            const kola::Glosy a = kola::publikadobrze(poziom, pop, los.f());
            ASSERT_EQ(suma(a), 100);
            c4.insert(a.procent[pop]);
            for (int i = 0; i < 4; ++i) {
                // When the audience is right no answer may beat the correct one, but a tie is
                // allowed, as in 25, 25, 25, 25.
                ASSERT_LE(a.procent[i], a.procent[pop]);
                ASSERT_GE(a.procent[i], 0);
                ASSERT_EQ(kola::napis(a, i), std::to_string(a.procent[i]) + "%");
            }

            const kola::Glosy b = kola::publikazle(pop, los.f());
            ASSERT_EQ(suma(b), 100);
            zle4.insert(b.procent[pop]);
            for (int i = 0; i < 4; ++i) {
                if (i != pop) {
                    // For a wrong audience the limits on the other three are checked here, and the
                    // correct share is checked after the loop through zle4.
                    ASSERT_TRUE(b.procent[i] >= 0 && b.procent[i] <= 39) << b.procent[i];
                }
            }

            const kola::Glosy c = kola::publikadobrzepol(poziom, pop, zla, los.f());
            const kola::Glosy d = kola::publikazlepol(pop, zla, los.f());
            // With two answers left, a right and a wrong audience must obey the same layout: the
            // two removed answers are flagged and hold nothing, so the remaining pair shares the
            // full 100.
            for (const kola::Glosy* g : {&c, &d}) {
                ASSERT_EQ(suma(*g), 100);
                for (int i = 0; i < 4; ++i) {
                    const bool usunieta = i != pop && i != zla;
                    ASSERT_EQ(g->usunieta[i], usunieta);
                    if (usunieta) {
                        ASSERT_EQ(g->procent[i], 0);
                        // A removed answer is written with a leading space, unlike an answer still
                        // in play, whose zero share reads as a plain 0%.
                        ASSERT_EQ(kola::napis(*g, i), " 0%");
                    }
                }
            }
            c2.insert(c.procent[pop]);
            zle2.insert(d.procent[pop]);
        }
        // Every value of each range comes up, and nothing outside it.
        auto zakres = [](const std::set<int>& s) { return std::pair(*s.begin(), *s.rbegin()); };
        // The set is sorted, so its first and last elements are the smallest and largest share
        // seen. They can be read without a check because the loop above has filled the sets.
        EXPECT_EQ(zakres(c4), std::pair(cztery[poziom - 1].od, cztery[poziom - 1].doo));
        // With both ends matched, the size rules out gaps: at level 1, 60 to 79 needs 20 distinct
        // values among 3000 draws.
        EXPECT_EQ(c4.size(),
                  static_cast<std::size_t>(cztery[poziom - 1].doo - cztery[poziom - 1].od + 1));
        EXPECT_EQ(zakres(c2), std::pair(dwie[poziom - 1].od, dwie[poziom - 1].doo));
        // A wrong audience's shares don't depend on the level, as publikazle and publikazlepol
        // take none, so the same two ranges are expected on every pass.
        EXPECT_EQ(zakres(zle4), std::pair(10, 29));
        EXPECT_EQ(zakres(zle2), std::pair(36, 50));
    }
}

TEST(Publicznosc, TheOtherSharesAreUniformOverTheTriplesThatFit) {
    Los los(5);
    // c = 25 at levels 10 to 12: only 25, 25, 25 fits.
    for (int poziom : {10, 11, 12}) {
        for (int pop = 0; pop < 4; ++pop) {
            // The fixed 0 is used up by the first draw, that of the correct share, and selects the
            // bottom of its range. The remaining 75 must then be split with no part above 25.
            const kola::Glosy g = kola::publikadobrze(poziom, pop, najpierw({0}, los));
            EXPECT_EQ(g.procent, (std::array<int, 4>{25, 25, 25, 25}));
        }
    }
    // c = 79 at level 1: 250 triples of 0..20 add up to 21, each about as often.
    std::map<std::array<int, 4>, int> ile;
    for (int n = 0; n < 50000; ++n) {
        // The fixed 19 makes the correct share 60 + 19 = 79. najpierw is called anew on each pass,
        // so the 19 is there every time, while the later draws move on through los.
        ++ile[kola::publikadobrze(1, 2, najpierw({19}, los)).procent];
    }
    // Three numbers from 0 up add up to 21 in 253 ways; the three ways with a single 21 break the
    // limit of 20, which leaves 250.
    EXPECT_EQ(ile.size(), 250u);
    for (const auto& [glosy, razy] : ile) {
        EXPECT_EQ(glosy[2], 79);
        // 50000 runs over 250 triples give 200 each, with a deviation of about 14. The margin of
        // 80 is well over five deviations, as 250 counts have to pass together.
        EXPECT_NEAR(razy, 200, 80);
    }
}

TEST(Publicznosc, VoteFollowsTheRemovedAnswersAndTheLevel) {
    Los los(9);
    // A level outside 1 to 12 yields an empty result, so a caller has to test it before use. Both
    // neighbours of the valid range are tried.
    EXPECT_FALSE(kola::publikuj(0, 1, {}, los.f()));
    EXPECT_FALSE(kola::publikuj(13, 1, {}, los.f()));
    for (int n = 0; n < 500; ++n) {
        const auto cztery = kola::publikuj(12, 1, {}, los.f());
        ASSERT_TRUE(cztery);
        EXPECT_EQ(cztery->usunieta, (std::array<bool, 4>{}));
        const auto dwie = kola::publikuj(12, 1, {true, false, false, true}, los.f());
        ASSERT_TRUE(dwie);
        EXPECT_EQ(dwie->usunieta, (std::array<bool, 4>{true, false, false, true}));
        // A and D are removed, so B and C must carry the whole vote.
        EXPECT_EQ(dwie->procent[1] + dwie->procent[2], 100);
    }
}

TEST(Publicznosc, BarsStartShortAndGrowToTheirHeightIn41Ticks) {
    const int slupek = 220;
    const int gora = 218;
    struct Przypadek {
        int procent;
        kola::Slupek start, koniec;
    };
    // Heights are two pixels per percent above a fixed foot at slupek + 200 = 420, and the cap
    // sits two pixels above the bar's top. A bar over 20% starts 40 pixels short, so 21% goes from
    // 2 to 42; one of 20% or less starts at nothing.
    for (const Przypadek& p :
         {Przypadek{0, {420, 0, 418}, {420, 0, 418}}, Przypadek{20, {420, 0, 418}, {380, 40, 378}},
          Przypadek{21, {418, 2, 416}, {378, 42, 376}},
          Przypadek{100, {260, 160, 258}, {220, 200, 218}}}) {
        SCOPED_TRACE(p.procent);
        const kola::Slupek k = kola::slupek_koncowy(p.procent, slupek, gora);
        const kola::Slupek s = kola::slupek_poczatkowy(p.procent, slupek, gora);
        EXPECT_EQ(std::tie(s.gora, s.wysokosc, s.czapka),
                  std::tie(p.start.gora, p.start.wysokosc, p.start.czapka));
        EXPECT_EQ(std::tie(k.gora, k.wysokosc, k.czapka),
                  std::tie(p.koniec.gora, p.koniec.wysokosc, p.koniec.czapka));
        // Replays the growth without a timer: r is the bar after each tick, czas the moment of the
        // tick, and przy_czasie the first tick at which the cap has reached its target.
        kola::Slupek r = s;
        int czas = 10;  // the first tick comes 10 ms after the chart shows
        int przy_czasie = -1;
        int interwal = 10;
        for (int t = 1; t <= kola::kTykniecWzrostu; ++t) {
            r = kola::rosnij(r, k.czapka);
            if (r.czapka == k.czapka && przy_czasie < 0) {
                przy_czasie = t;
            }
            // A tick without a new interval keeps the one in force, so the last value has to be
            // carried along.
            interwal = kola::interwal_wzrostu(t).value_or(interwal);
            // The last tick starts no further wait, so the number of intervals added is one less
            // than the number of ticks.
            if (t < kola::kTykniecWzrostu) {
                czas += interwal;
            }
        }
        EXPECT_EQ(std::tie(r.gora, r.wysokosc), std::tie(k.gora, k.wysokosc));
        EXPECT_LE(przy_czasie, 40);
        // The 10 ms before the first tick are included, so the intervals between ticks add up to
        // 650. The chart's timer in a real game is held to the same 660 ms further down.
        EXPECT_EQ(czas, 660);
    }
}

// ---- in a game ----

Ustawienia od_poczatku(bool dzwiek = true) {
    Ustawienia u;
    u.dzwiek = dzwiek;
    u.pamiec = std::vector<std::string>(12, "0");  // level p's correct answer is p % 4
    return u;
}

// True only when all four parts of the bubble show. A false result means that at least one is
// hidden, so a test that the bubble has closed has to look at the parts one by one.
bool bublek_widac(wsparcie::OknoTestowe& f) {
    return f.ekran().telefon_tlo->visible() && f.ekran().kolega->visible() &&
           f.ekran().cap_odpowiedz->visible() && f.ekran().podpowiedz->visible();
}

// All seventeen parts must show: the background, and a number, cap, bar and foot for each answer.
// As with the bubble, false doesn't prove that everything is hidden.
bool wykres_widac(wsparcie::OknoTestowe& f) {
    bool wszystko = f.ekran().publika_tlo->visible();
    for (int i = 0; i < 4; ++i) {
        wszystko = wszystko && f.ekran().procent[i]->visible() && f.ekran().gora[i]->visible() &&
                   f.ekran().slupek[i]->visible() && f.ekran().dol_[i]->visible();
    }
    return wszystko;
}

int widocznych_odpowiedzi(wsparcie::OknoTestowe& f) {
    return static_cast<int>(std::count_if(f.ekran().odpowiedz.begin(), f.ekran().odpowiedz.end(),
                                          [](tk::Label* l) { return l->visible(); }));
}

struct KoloGry {
    const char* ikona;
    const char* dzwiek;
    const char* uzyte;
    int wynik;   // ms after the press when the result shows
    int koniec;  // ms after the press when the music comes back
    // Tells whether this lifeline's result is on screen. It is a plain function pointer, so it
    // also serves to tell the rows apart, and a lambda used here can't capture anything.
    bool (*widac)(wsparcie::OknoTestowe&);
};

// In each row the result comes before the music, and the tests below subtract one time from the
// other, so koniec has to stay greater than wynik.
const std::array<KoloGry, 3> kKola{{
    {"telefon", "wav_telefon", "tel_off", 6000, 8000, bublek_widac},
    {"publicznosc", "wav_publicznosc", "pub_off", 3800, 5000, wykres_widac},
    {"fifti", "wav_fifti", "fif_off", 100, 1000,
     [](wsparcie::OknoTestowe& f) { return widocznych_odpowiedzi(f) == 2; }},
}};

std::size_t dzwiekow_od(Gra& g, std::int64_t t) {
    // A sound that starts exactly at t is counted, which matters because the jingle starts at the
    // moment of the press.
    return static_cast<std::size_t>(std::count_if(g.dzwieki().begin(), g.dzwieki().end(),
                                                  [t](const auto& s) { return s.time >= t; }));
}

TEST(KolaWGrze, EachLifelineShowsItsResultOnTimeWithItsJingleAndMusic) {
    for (bool dzwiek : {true, false}) {
        for (const KoloGry& k : kKola) {
            SCOPED_TRACE(std::string(k.ikona) + (dzwiek ? " sound on" : " sound off"));
            Gra g(od_poczatku(dzwiek));
            wsparcie::OknoTestowe& f = g.f1();
            wsparcie::dojdz_do(g, 3);
            const int dobra = g.indeks_poprawnej();
            const std::int64_t t0 = g.teraz();
            g.gracz().press(k.ikona);
            EXPECT_EQ(g.gracz().as<tk::Picture>(k.ikona).image(), f.magazyn().bitmapa(k.uzyte));
            // Stopping 1 ms short and then taking the last one pins the result to its exact
            // moment: the phone shows nothing at 5999 ms and its bubble at 6000.
            g.czekaj(k.wynik - 1);
            EXPECT_FALSE(k.widac(f));
            g.czekaj(1);
            EXPECT_TRUE(k.widac(f));
            // Goes on to 1 ms before the music. For the phone that is 8000 - 6000 - 1 = 1999 more,
            // so at 7999 ms only the jingle has played.
            g.czekaj(k.koniec - k.wynik - 1);
            EXPECT_EQ(dzwiekow_od(g, t0), dzwiek ? 1u : 0u);
            g.czekaj(1);
            if (dzwiek) {
                ASSERT_EQ(dzwiekow_od(g, t0), 2u);
                const auto& d = g.dzwieki();
                EXPECT_EQ(d[d.size() - 2].source, k.dzwiek);
                EXPECT_EQ(d[d.size() - 2].time, t0);
                EXPECT_EQ(d.back().source, "wav_tlo2");
                EXPECT_TRUE(d.back().loop);
                EXPECT_EQ(d.back().time, t0 + k.koniec);
            } else {
                EXPECT_EQ(dzwiekow_od(g, t0), 0u);
            }
            EXPECT_TRUE(k.widac(f));

            // The kind of lifeline is recognised by its function pointer; fifty-fifty has its own
            // lambda and falls through to the last branch.
            if (k.widac == bublek_widac) {
                // A letter, with a phrase of the list that fits whether the friend is right.
                const std::string& litera = f.ekran().podpowiedz->caption();
                EXPECT_TRUE(litera == "A" || litera == "B" || litera == "C" || litera == "D");
                auto na_liscie = [&](const auto& lista) {
                    return std::find(lista.begin(), lista.end(), f.ekran().kolega->caption()) !=
                           lista.end();
                };
                EXPECT_TRUE(litera == g.stan().poprawna ? na_liscie(kola::frazy_pewne())
                                                        : na_liscie(kola::frazy_niepewne()));
            } else if (k.widac == wykres_widac) {
                int razem = 0;
                for (int i = 0; i < 4; ++i) {
                    const std::string& n = f.ekran().procent[i]->caption();
                    ASSERT_EQ(n.back(), '%');
                    // stoi skips leading spaces, so the text of a removed answer, " 0%", would be
                    // read correctly too.
                    const int p = std::stoi(n.substr(0, n.size() - 1));
                    razem += p;
                    // The chart showed at 3800 ms and it is now 5000, well past the 660 ms of
                    // growth, so the bars have their full height. A share of 30 gives 60 pixels,
                    // with the top 140 below the start position.
                    EXPECT_EQ(f.ekran().slupek[i]->height(), 2 * p);
                    EXPECT_EQ(f.ekran().slupek[i]->top(), g.stan().slupek_start + 200 - 2 * p);
                    EXPECT_EQ(f.ekran().gora[i]->top(), g.stan().gora_start + 200 - 2 * p);
                }
                EXPECT_EQ(razem, 100);
                EXPECT_FALSE(f.wykres.enabled());
            } else {
                EXPECT_TRUE(f.ekran().odpowiedz[dobra]->visible());
                for (int i = 0; i < 4; ++i) {
                    if (!f.ekran().odpowiedz[i]->visible()) {
                        const std::string nazwy[] = {"A", "B", "C", "D"};
                        // Neither the hidden answer nor its letter label may take a click, and the
                        // game must still be waiting for an answer afterwards.
                        EXPECT_FALSE(g.gracz().click("odpowiedz" + nazwy[i]));
                        EXPECT_FALSE(g.gracz().click("odp" + nazwy[i]));
                        EXPECT_TRUE(g.f1().czeka_na_odpowiedz());
                    }
                }
            }
        }
    }
}

TEST(KolaWGrze, TheChartGrowsIn41TicksFromItsStartPositions) {
    Gra g(od_poczatku());
    wsparcie::OknoTestowe& f = g.f1();
    wsparcie::dojdz_do(g, 12);  // the correct answer often has a small share here
    g.gracz().press("publicznosc");
    // Stops on the very tick that shows the chart, before the first growth tick 10 ms later, so
    // the start positions can still be seen.
    g.czekaj(3800);
    ASSERT_TRUE(wykres_widac(f));
    EXPECT_EQ(f.wykres.interval(), 10);
    for (int i = 0; i < 4; ++i) {
        const std::string& n = f.ekran().procent[i]->caption();
        const int p = std::stoi(n.substr(0, n.size() - 1));
        // The same rule as for a lone bar: a share of 45 starts at 50 pixels and grows to 90, and
        // one of 20 or less starts at zero.
        const int krotszy = p > 20 ? 2 * p - 40 : 0;
        EXPECT_EQ(f.ekran().slupek[i]->height(), krotszy) << n;
        EXPECT_EQ(f.ekran().gora[i]->top(), g.stan().gora_start + 200 - krotszy) << n;
        EXPECT_EQ(g.stan().cel_gory[i], g.stan().gora_start + 200 - 2 * p);
    }
    // 659 ms and then 1 more bracket the last tick, at which the timer switches itself off and the
    // tick counter returns to zero.
    g.czekaj(659);
    EXPECT_TRUE(f.wykres.enabled());
    g.czekaj(1);
    EXPECT_FALSE(f.wykres.enabled());
    EXPECT_EQ(g.stan().licznik_wykresu, 0);
}

TEST(KolaWGrze, PressesThatFailTheGuardsDoNothing) {
    struct Przypadek {
        const char* nazwa;
        // Brings a fresh game into the state in which the icons must be dead. Each case gets its
        // own Gra, so nothing carries over.
        void (*przygotuj)(Gra&);
    };
    const Przypadek przypadki[] = {
        {"outside a game", [](Gra& g) { g.czekaj(100); }},
        {"while the answers appear",
         [](Gra& g) {
             g.czekaj(100);
             g.gracz().click("nowa_gra");
             // Moves in small steps until the timer that brings up the answers is running, so the
             // presses fall before the question is open.
             while (!g.f1().pojawienie.enabled()) {
                 g.czekaj(10);
             }
         }},
        {"after an answer is marked",
         [](Gra& g) {
             wsparcie::dojdz_do(g);
             g.kliknij_odpowiedz(0);
         }},
        {"with the keyboard host",
         [](Gra& g) {
             wsparcie::dojdz_do(g);
             // The host is changed in the middle of a question, so the guard has to look at the
             // current setting and not at the one the game began with.
             g.ustaw([](ustawienia::Ustawienia& s) {
                 s.prowadzacy = ustawienia::Prowadzacy::klawiatura;
             });
         }},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        Gra g(od_poczatku());
        wsparcie::OknoTestowe& f = g.f1();
        p.przygotuj(g);
        // Together with the 1 ms wait, this keeps sounds started during the preparation out of the
        // check below.
        const std::int64_t t0 = g.teraz() + 1;
        g.czekaj(1);
        for (const KoloGry& k : kKola) {
            g.gracz().press(k.ikona);
            EXPECT_NE(g.gracz().as<tk::Picture>(k.ikona).image(), f.magazyn().bitmapa(k.uzyte));
        }
        EXPECT_FALSE(g.stan().uzyto_telefon || g.stan().uzyto_publicznosc || g.stan().uzyto_fifti);
        EXPECT_FALSE(f.tel_cz.enabled() || f.pub_cz.enabled() || f.fif_cz.enabled());
        for (const auto& s : g.dzwieki()) {
            // Other sounds may go on after t0; only the three jingles are forbidden.
            if (s.time >= t0) {
                for (const KoloGry& k : kKola) {
                    EXPECT_NE(s.source, k.dzwiek);
                }
            }
        }
    }
}

TEST(KolaWGrze, DuringOneDelayTheOtherTwoDoNothing) {
    for (const KoloGry& k : kKola) {
        SCOPED_TRACE(k.ikona);
        Gra g(od_poczatku());
        wsparcie::dojdz_do(g);
        g.gracz().press(k.ikona);
        // One millisecond before the delay ends the result is already on screen in all three
        // cases, yet the other lifelines must still be blocked.
        g.czekaj(k.koniec - 1);
        for (const KoloGry& inne : kKola) {
            // Both loops walk the same array by reference, so comparing addresses is enough to
            // skip the lifeline in use.
            if (&inne != &k) {
                g.gracz().press(inne.ikona);
            }
        }
        EXPECT_EQ(g.stan().uzyto_telefon + g.stan().uzyto_publicznosc + g.stan().uzyto_fifti, 1);
    }
}

TEST(KolaWGrze, OncePerGameAndEachClosesTheOthersResult) {
    Gra g(od_poczatku());
    wsparcie::OknoTestowe& f = g.f1();
    wsparcie::dojdz_do(g);
    g.gracz().press("telefon");
    // The full 8000 ms are needed: the bubble shows at 6000, but until the delay ends the other
    // lifelines can't be pressed.
    g.czekaj(8000);
    ASSERT_TRUE(bublek_widac(f));
    ASSERT_FALSE(f.tel_cz.enabled());

    // A second press on a used icon, and hovering it, changes nothing.
    const std::size_t dzwiekow = g.dzwieki().size();
    g.gracz().press("telefon");
    g.gracz().move_to("telefon");
    EXPECT_EQ(f.ekran().telefon->image(), f.magazyn().bitmapa("tel_off"));
    EXPECT_FALSE(f.tel_cz.enabled());
    EXPECT_EQ(g.dzwieki().size(), dzwiekow);

    // The audience closes the bubble at once; fifty-fifty then leaves the chart as it is.
    g.gracz().press("publicznosc");
    // Checked with no wait after the press, so the bubble has to vanish at the press and not when
    // the chart appears.
    EXPECT_FALSE(f.ekran().telefon_tlo->visible() || f.ekran().kolega->visible() ||
                 f.ekran().podpowiedz->visible() || f.ekran().cap_odpowiedz->visible());
    g.czekaj(5000);
    ASSERT_TRUE(wykres_widac(f));
    // The captions are kept so that the chart can be shown to stay untouched: answers removed
    // after the vote don't change its numbers.
    std::array<std::string, 4> liczby;
    for (int i = 0; i < 4; ++i) {
        liczby[i] = f.ekran().procent[i]->caption();
    }
    g.gracz().press("fifti");
    g.czekaj(1000);
    EXPECT_EQ(widocznych_odpowiedzi(f), 2);
    EXPECT_TRUE(wykres_widac(f));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(f.ekran().procent[i]->caption(), liczby[i]);
    }

    // Marking an answer closes the chart.
    g.kliknij_odpowiedz(g.indeks_poprawnej());
    EXPECT_FALSE(f.ekran().publika_tlo->visible() || f.ekran().procent[0]->visible() ||
                 f.ekran().slupek[0]->visible());
}

TEST(KolaWGrze, ThePhoneClosesTheChartAndBothSeeTheRemovedAnswers) {
    Gra g(od_poczatku());
    wsparcie::OknoTestowe& f = g.f1();
    wsparcie::dojdz_do(g, 12);
    const int dobra = g.indeks_poprawnej();
    // The reverse order of the previous test: the answers are removed first, so the vote and the
    // friend both have to take account of them.
    g.gracz().press("fifti");
    g.czekaj(1000);
    g.gracz().press("publicznosc");
    g.czekaj(5000);
    ASSERT_TRUE(wykres_widac(f));
    for (int i = 0; i < 4; ++i) {
        if (!f.ekran().odpowiedz[i]->visible()) {
            EXPECT_EQ(f.ekran().procent[i]->caption(), " 0%");
            EXPECT_EQ(f.ekran().slupek[i]->height(), 0);
        } else if (i == dobra) {
            // At level 12 with two answers left the correct share is 50 to 54 from a right
            // audience and 36 to 50 from a wrong one, so 36 is the floor in both cases.
            EXPECT_GE(std::stoi(f.ekran().procent[i]->caption()), 36);
        }
    }
    g.gracz().press("telefon");
    EXPECT_FALSE(wykres_widac(f) || f.ekran().publika_tlo->visible() ||
                 f.ekran().dol_[3]->visible());
    g.czekaj(6000);
    ASSERT_TRUE(bublek_widac(f));
    // Turns the letter in the bubble into an index, A being 0. That answer must be one of the two
    // still visible, whether the friend is right or not.
    const int litera = f.ekran().podpowiedz->caption()[0] - 'A';
    EXPECT_TRUE(f.ekran().odpowiedz[litera]->visible());

    // Marking an answer closes the bubble.
    g.kliknij_odpowiedz(dobra);
    EXPECT_FALSE(f.ekran().telefon_tlo->visible() || f.ekran().kolega->visible() ||
                 f.ekran().podpowiedz->visible() || f.ekran().cap_odpowiedz->visible());
}

TEST(KolaWGrze, HoverLightsUnusedIconsOnlyDuringAGame) {
    Gra g(od_poczatku());
    wsparcie::OknoTestowe& f = g.f1();
    // Reads the three images afresh at each call, in the order phone, audience, fifty-fifty, which
    // bitmapy has to follow.
    auto obrazki = [&] {
        return std::array{f.ekran().telefon->image(), f.ekran().publicznosc->image(),
                          f.ekran().fifti->image()};
    };
    auto bitmapy = [&](const char* a, const char* b, const char* c) {
        return std::array{f.magazyn().bitmapa(a), f.magazyn().bitmapa(b), f.magazyn().bitmapa(c)};
    };
    g.czekaj(100);
    g.gracz().move_to("publicznosc");
    EXPECT_EQ(obrazki(), bitmapy("tel_non", "pub_non", "fif_non"));

    wsparcie::dojdz_do(g);
    g.gracz().move_to("telefon");
    EXPECT_EQ(obrazki(), bitmapy("tel_on", "pub_non", "fif_non"));
    g.gracz().move_to("publicznosc");
    EXPECT_EQ(obrazki(), bitmapy("tel_non", "pub_on", "fif_non"));
    g.gracz().press("fifti");
    // Fifty-fifty's delay is still running here, as no time has passed since the press. The unused
    // icons light up all the same, although pressing them would do nothing.
    g.gracz().move_to("telefon");
    EXPECT_EQ(obrazki(), bitmapy("tel_on", "pub_non", "fif_off"));
    g.gracz().move_to("fifti");
    // Moving onto a used icon leaves the phone lit; only an unused icon or the panel puts the
    // light out.
    EXPECT_EQ(obrazki(), bitmapy("tel_on", "pub_non", "fif_off"));
    g.gracz().move_to("panel");
    EXPECT_EQ(obrazki(), bitmapy("tel_non", "pub_non", "fif_off"));
}

TEST(KolaWGrze, AGameThatEndsDuringADelayShowsNoResult) {
    Gra g(od_poczatku());
    wsparcie::OknoTestowe& f = g.f1();
    wsparcie::dojdz_do(g);
    g.gracz().press("telefon");
    g.czekaj(1000);
    ASSERT_TRUE(g.gracz().click("zrezygnuj"));
    const std::size_t dzwiekow = g.dzwieki().size();
    // Long enough to pass both the 6000 ms of the bubble and the 8000 ms of the music, counted
    // from the press, so a timer left running would be noticed.
    g.czekaj(10000);
    EXPECT_FALSE(bublek_widac(f));
    EXPECT_EQ(g.dzwieki().size(), dzwiekow);
    // The icon is back to its unused image, not the used one, once the game is over.
    EXPECT_EQ(f.ekran().telefon->image(), f.magazyn().bitmapa("tel_non"));
}

}  // namespace
