// The main screen on denser screens: every control at its layout place times the scale, the
// pointer reaching a control from its first to its last physical pixel, sharp pictures, and
// every text inside its box.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/gra.h"
#include "toolkit/resources.h"

namespace {

using wsparcie::Gra;
using wsparcie::Ustawienia;

struct Ekran {
    const char* opis;
    tk::Size fizyczny;
    tk::Scaling skala;
    double czynnik;
    tk::Size logiczny;
};

const std::vector<Ekran> kEkrany{
    {"1:1", {1024, 768}, {}, 1.0, {1024, 768}},
    {"1.5", {1536, 1152}, {.automatic = false, .factor = 1.5}, 1.5, {1024, 768}},
    {"2", {2048, 1536}, {.automatic = false, .factor = 2.0}, 2.0, {1024, 768}},
    {"1920x1080", {1920, 1080}, {.automatic = true}, 1.40625, {1366, 768}},
    {"2560x1080", {2560, 1080}, {.automatic = true}, 1.40625, {1821, 768}},
    {"1920x1200", {1920, 1200}, {.automatic = true}, 1.5625, {1229, 768}},
    {"1280x1024", {1280, 1024}, {.automatic = true}, 1.25, {1024, 820}},
};

Ustawienia ustawienia(const Ekran& e) {
    Ustawienia u;
    u.ekran = e.fizyczny;
    u.skala = e.skala;
    return u;
}

// Design places of the main screen (before the centring offset); children of the question
// area as they lie on the screen.
struct Miejsce {
    const char* nazwa;
    tk::Rect r;
};
const std::vector<Miejsce> kUklad{
    {"zdjecie", {0, 144, 830, 545}},
    {"animacja", {0, 497, 830, 190}},
    {"panel", {830, 0, 194, 768}},
    {"telefon", {835, 9, 62, 39}},
    {"publicznosc", {897, 9, 62, 39}},
    {"fifti", {959, 9, 62, 39}},
    {"nowa_gra", {841, 572, 177, 25}},
    {"o_programie", {841, 609, 177, 25}},
    {"ustawienia", {841, 646, 177, 25}},
    {"wyjdz", {841, 687, 177, 25}},
    {"zrezygnuj", {841, 414, 177, 28}},
    {"tabelka", {833, 76, 191, 282}},
    {"telefon_tlo", {308, 316, 236, 147}},
    {"kolega", {310, 360, 227, 16}},
    {"publika_tlo", {649, 198, 167, 258}},
    {"dol_a", {664, 420, 26, 3}},
    {"slupek_b", {698, 220, 26, 200}},
    {"gora_c", {732, 218, 26, 3}},
    {"procent_d", {766, 202, 26, 13}},
    {"milionek_cien", {62, 306, 702, 38}},
    {"milionek", {60, 304, 702, 38}},
    {"logo", {0, 0, 830, 177}},
    {"dol", {0, 686, 830, 81}},
    {"pytanieza", {0, 702, 833, 38}},
    {"animation", {0, 496, 830, 190}},
    {"odpA", {85, 562, 330, 40}},
    {"odpB", {422, 561, 330, 40}},
    {"odpC", {85, 605, 330, 40}},
    {"odpD", {422, 605, 330, 40}},
    {"pyt1", {108, 508, 617, 16}},
    {"pyt2", {108, 530, 617, 16}},
    {"RamkaLewo", {-5, -5, 5, 777}},
    {"RamkaPrawo", {1024, -5, 5, 777}},
    {"RamkaGora", {-5, -5, 1034, 5}},
    {"RamkaDol", {-5, 767, 1034, 5}},
};

TEST(Skala, EveryControlAtItsLayoutPlaceOnTheLogicalScreen) {
    for (const Ekran& e : kEkrany) {
        Gra g(ustawienia(e));
        EXPECT_DOUBLE_EQ(g.app().scale().factor, e.czynnik) << e.opis;
        EXPECT_EQ(g.app().screen_size(), e.logiczny) << e.opis;
        EXPECT_EQ(g.app().canvas().width, e.fizyczny.width) << e.opis;
        EXPECT_EQ(g.app().canvas().height, e.fizyczny.height) << e.opis;
        const int ox = (e.logiczny.width - 1024) / 2;
        const int oy = (e.logiczny.height - 768) / 2;
        for (const Miejsce& m : kUklad) {
            EXPECT_EQ(g.gracz().get(m.nazwa).screen_rect(), m.r.translated(ox, oy))
                << e.opis << " " << m.nazwa;
        }
        // The side window stays centred on the logical screen.
        EXPECT_EQ(g.f2().form.screen_rect(),
                  (tk::Rect{(e.logiczny.width - 450) / 2, (e.logiczny.height - 450) / 2, 450, 450}))
            << e.opis;
    }
}

// A control's first and last physical pixels, mapped back to the logical screen.
std::vector<tk::Point> rogi(Gra& g, tk::Control& c) {
    const tk::Rect p = g.app().scale().to_physical(c.screen_rect());
    return {g.app().to_logical({p.x, p.y}), g.app().to_logical({p.right() - 1, p.bottom() - 1}),
            g.app().to_logical({p.right() - 1, p.y}), g.app().to_logical({p.x, p.bottom() - 1})};
}

TEST(Skala, ThePointerReachesEachControlFromItsFirstToItsLastPhysicalPixel) {
    const std::vector<const char*> przyciski{"telefon",  "publicznosc", "fifti",
                                             "nowa_gra", "o_programie", "ustawienia",
                                             "wyjdz",    "zrezygnuj",   "tabelka"};
    for (const Ekran& e : kEkrany) {
        Gra g(ustawienia(e));
        g.czekaj(100);
        for (const char* nazwa : przyciski) {
            tk::Control& c = g.gracz().get(nazwa);
            for (tk::Point p : rogi(g, c)) {
                EXPECT_EQ(g.app().control_at(p), &c) << e.opis << " " << nazwa;
                EXPECT_EQ(g.app().cursor_at(p), c.cursor()) << e.opis << " " << nazwa;
            }
        }
        // The hand shows over the menu at its very corner, the arrow just outside it.
        const tk::Rect nowa = g.app().scale().to_physical(g.f1().ekran().nowa_gra->screen_rect());
        EXPECT_EQ(g.app().cursor_at(g.app().to_logical({nowa.x, nowa.y})), tk::Cursor::Hand);
        EXPECT_EQ(g.app().cursor_at(g.app().to_logical({nowa.x - 1, nowa.y})), tk::Cursor::Arrow)
            << e.opis;

        // An answer clicked at the last physical pixel of its box is the answer marked.
        wsparcie::dojdz_do(g, 1);
        const int litera = g.indeks_poprawnej();
        const std::vector<tk::Point> r = rogi(g, *g.f1().ekran().odp[litera]);
        g.gracz().click_at(r[1]);
        EXPECT_EQ(g.stan().zaznaczona, std::string(1, static_cast<char>('A' + litera))) << e.opis;

        // A click on the first physical pixel of "WYJDŹ" ends the program.
        g.gracz().click_at(rogi(g, *g.f1().ekran().wyjdz)[0]);
        EXPECT_TRUE(g.app().terminated()) << e.opis;
    }
}

// Every label showing on the forms whose text fits its box in the layout also fits its box on
// the screen, at the screen's scale.
void napisy_w_pudelkach(Gra& g, const std::string& opis) {
    const double s = g.app().scale().factor;
    std::function<void(tk::Control&)> sprawdz = [&](tk::Control& c) {
        if (auto* l = dynamic_cast<tk::Label*>(&c);
            l != nullptr && l->showing() && !l->caption().empty()) {
            const tk::Size w1 = g.app().text().measure(l->caption(), l->font());
            if (w1.width <= l->width() && w1.height <= l->height()) {
                const tk::Size ws = g.app().text().measure(l->caption(), l->font(), s);
                const tk::Rect box = g.app().scale().to_physical(l->screen_rect());
                EXPECT_LE(ws.width, box.w) << opis << " " << l->name() << " " << l->caption();
                EXPECT_LE(ws.height, box.h + 1) << opis << " " << l->name();
            }
        }
        for (auto& k : c.children()) {
            sprawdz(*k);
        }
    };
    sprawdz(g.f1().form);
    sprawdz(g.f2().form);
}

TEST(Skala, EveryTextStaysInsideItsScaledBox) {
    for (const Ekran& e : kEkrany) {
        Gra g(ustawienia(e));
        g.czekaj(100);
        napisy_w_pudelkach(g, std::string(e.opis) + " idle");
        wsparcie::dojdz_do(g, 1);
        g.czekaj(2000);  // every answer shown
        napisy_w_pudelkach(g, std::string(e.opis) + " question");
        g.f1().o_programieClick();
        g.gracz().frame();
        napisy_w_pudelkach(g, std::string(e.opis) + " about");
    }
}

TEST(Skala, AtTwoThePicturesAreTheirTwiceAsDenseCopiesPixelForPixel) {
    Ekran e = kEkrany[2];
    Gra g(ustawienia(e));
    g.czekaj(100);
    const tk::Image& ekran = g.gracz().frame();
    // A band of the panel between the ladder and the resign button, where nothing lies over it:
    // its one-pixel lines stay one pixel of the copy, two of the screen, without smearing.
    const std::optional<tk::Image> panel = tk::builtin_sharp_picture("panel", 2);
    ASSERT_TRUE(panel.has_value());
    ASSERT_EQ(panel->width, 388);
    int rozne = 0;
    for (int y = 2 * 362; y < 2 * 410; ++y) {
        for (int x = 0; x < panel->width; ++x) {
            if (ekran.at(2 * 830 + x, y) != (panel->at(x, y) | 0xFF000000u)) {
                ++rozne;
            }
        }
    }
    EXPECT_EQ(rozne, 0);
    // The black frame's top row at the bottom of the screen is two sharp black rows.
    const int y = 2 * g.f1().ekran().RamkaDol->top();
    ASSERT_EQ(y + 2, ekran.height);
    EXPECT_NE(ekran.at(600, y - 1), 0xFF000000u);
    EXPECT_EQ(ekran.at(600, y), 0xFF000000u);
    EXPECT_EQ(ekran.at(600, y + 1), 0xFF000000u);
}

TEST(Skala, TheQuestionAreaIsBlendedAtTheScreensPixels) {
    Ekran e = kEkrany[2];
    Gra g(ustawienia(e));
    wsparcie::dojdz_do(g, 1);
    const tk::Image& ekran = g.gracz().frame();
    // Where the area's picture is fully transparent the photograph shows through, at the
    // photograph's own twice-as-dense pixels.
    const std::optional<tk::Image> tlo = tk::builtin_sharp_picture("czyscioch", 2);
    ASSERT_TRUE(tlo.has_value());
    const tk::Rect obszar = g.app().scale().to_physical(g.f1().ekran().animation->screen_rect());
    const tk::Rect foto = g.app().scale().to_physical(g.f1().ekran().zdjecie->screen_rect());
    const std::optional<tk::Image> foto2 =
        tk::builtin_sharp_picture(g.f1().ekran().zdjecie->image()->source, 2);
    ASSERT_TRUE(foto2.has_value());
    int sprawdzone = 0;
    for (int y = 0; y < tlo->height; y += 7) {
        for (int x = 0; x < tlo->width; x += 7) {
            if ((tlo->at(x, y) >> 24) == 0) {
                const int sx = obszar.x + x;
                const int sy = obszar.y + y;
                EXPECT_EQ(ekran.at(sx, sy), foto2->at(sx - foto.x, sy - foto.y) | 0xFF000000u);
                ++sprawdzone;
            }
        }
    }
    EXPECT_GT(sprawdzone, 100);
}

// The studio beyond the board: on a screen of another shape, scaled to fit, it reaches the
// screen's edges in place of the black frame; at the board's shape, or at a fixed scale, the
// board stands alone in the window's colour, and the pieces are neither shown nor decoded.
TEST(Skala, OnAScreenOfAnotherShapeTheStudioReachesEveryEdge) {
    for (const Ekran& e : kEkrany) {
        Gra g(ustawienia(e));
        g.czekaj(100);
        const tk::Size l = e.logiczny;
        const bool szeroki = e.skala.automatic && l.width > 1024;
        const bool wysoki = e.skala.automatic && l.height > 768;
        const std::array<std::pair<const char*, bool>, 4> kawalki{{{"studio_lewo", szeroki},
                                                                   {"studio_prawo", szeroki},
                                                                   {"studio_gora", wysoki},
                                                                   {"studio_dol", wysoki}}};
        const std::array<const char*, 4> ramki{"RamkaLewo", "RamkaPrawo", "RamkaGora", "RamkaDol"};
        for (std::size_t i = 0; i < kawalki.size(); ++i) {
            auto& kawalek = dynamic_cast<tk::Picture&>(g.gracz().get(kawalki[i].first));
            EXPECT_EQ(kawalek.visible(), kawalki[i].second) << e.opis << " " << kawalki[i].first;
            EXPECT_EQ(kawalek.image() != nullptr, kawalki[i].second)
                << e.opis << " " << kawalki[i].first;
            EXPECT_EQ(g.gracz().get(ramki[i]).visible(), !kawalki[i].second)
                << e.opis << " " << ramki[i];
        }
        if (!szeroki && !wysoki) {
            continue;
        }
        // Every 16th column and row of the screen holds more than one colour.
        const tk::Image& ekran = g.gracz().frame();
        for (int x = 0; x < ekran.width; x += 16) {
            bool rozne = false;
            for (int y = 1; y < ekran.height && !rozne; ++y) {
                rozne = ekran.at(x, y) != ekran.at(x, 0);
            }
            EXPECT_TRUE(rozne) << e.opis << " column " << x;
        }
        for (int y = 0; y < ekran.height; y += 16) {
            bool rozne = false;
            for (int x = 1; x < ekran.width && !rozne; ++x) {
                rozne = ekran.at(x, y) != ekran.at(0, y);
            }
            EXPECT_TRUE(rozne) << e.opis << " row " << y;
        }
        // Nor does a line of the window's colour show anywhere between the pieces and the board.
        const std::uint32_t okno = kKolorOkna.argb();
        for (int y = 0; y < ekran.height; ++y) {
            int ciag = 0;
            for (int x = 0; x < ekran.width && ciag < 100; ++x) {
                ciag = ekran.at(x, y) == okno ? ciag + 1 : 0;
            }
            EXPECT_LT(ciag, 100) << e.opis << " row " << y;
        }
        for (int x = 0; x < ekran.width; ++x) {
            int ciag = 0;
            for (int y = 0; y < ekran.height && ciag < 100; ++y) {
                ciag = ekran.at(x, y) == okno ? ciag + 1 : 0;
            }
            EXPECT_LT(ciag, 100) << e.opis << " column " << x;
        }
    }
}

}  // namespace
