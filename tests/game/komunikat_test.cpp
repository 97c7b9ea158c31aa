// The game's message boxes open as the toolkit's own box in the game's look, hold the game
// still while they wait, and give it back when answered.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/gra.h"

namespace {

using wsparcie::Gra;
using wsparcie::Ustawienia;

TEST(Komunikat, AMissingBaseIsToldInTheGamesBoxWhichHoldsTheGameUntilOk) {
    Ustawienia u;
    u.bez_bazy = true;
    Gra g(u);
    g.backend().show_boxes = true;
    g.app().start();
    const std::size_t dzwiekow = g.dzwieki().size();
    int czekania = 0;
    g.backend().on_wait = [&](tk::Application& app) {
        ++czekania;
        auto* ok = dynamic_cast<tk::Picture*>(app.find("message_ok"));
        ASSERT_NE(ok, nullptr);
        if (czekania == 1) {
            EXPECT_EQ(ok->image(), g.f1().magazyn().png_przezroczysty("komunikat_ok"));
            std::string tekst;
            for (int i = 1;
                 auto* l = dynamic_cast<tk::Label*>(app.find("message_line_" + std::to_string(i)));
                 ++i) {
                tekst += (tekst.empty() ? "" : " ") + l->caption();
            }
            // The box shows the message line by line, a paragraph break as an empty line.
            std::string oczekiwany = g.backend().messages.back().text;
            std::replace(oczekiwany.begin(), oczekiwany.end(), '\n', ' ');
            EXPECT_EQ(tekst, oczekiwany);
            EXPECT_NE(tekst.find("„pytania.pdm”"), std::string::npos);
            // Keys and clicks meant for the game go nowhere.
            g.gracz().type("-+17");
            const tk::Rect n = g.f1().ekran().nowa_gra->screen_rect();
            g.gracz().click_at({n.x + 5, n.y + 5});
            EXPECT_EQ(g.f1().glosnosc->poziom(), 80);
            EXPECT_FALSE(g.f1().glosnosc->wskaznik->visible());
        } else {
            g.gracz().move_to("message_ok");
            EXPECT_EQ(ok->image(), g.f1().magazyn().png_przezroczysty("komunikat_ok_naj"));
            EXPECT_TRUE(g.gracz().click("message_ok"));
        }
    };
    g.czekaj(100);  // the loading step finds no base
    EXPECT_EQ(czekania, 2);
    ASSERT_EQ(g.backend().messages.size(), 1u);
    EXPECT_EQ(g.app().find("message_ok"), nullptr);
    EXPECT_EQ(g.dzwieki().size(), dzwiekow);
    EXPECT_EQ(g.stan().poziom, 0);
    EXPECT_FALSE(g.f2().form.visible());
    // The game goes on: the volume keys work again.
    g.gracz().key(U'-');
    EXPECT_EQ(g.f1().glosnosc->poziom(), 70);
}

}  // namespace
