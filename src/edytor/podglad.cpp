/*
 * Draws a question into a PNG picture without a window. Podglad::rysuj picks the Stan for the
 * wanted scale, building it on first use, then sets the captions, composes the form and encodes
 * the canvas. Stan holds an application with its controls, running on Tlo, a backend that answers
 * the toolkit's calls without showing or playing anything. Controls and pictures stay between
 * calls, and each call changes only the captions.
 */
#include "edytor/podglad.h"

#include "screens/obrazy.h"
#include "screens/uklad.h"
#include "toolkit/application.h"
#include "toolkit/png_encode.h"
#include "toolkit/resources.h"

namespace edytor {

namespace {

// A screen of its own for the preview: nothing is shown, heard or waited for.
class Tlo : public tk::Backend {
  public:
    // Keeps the renderer by reference, so it must outlive this object. Podglad declares litery_
    // before stany_, so the states are destroyed first.
    explicit Tlo(tk::TextRenderer& litery, tk::Size rozmiar) : litery_(litery), rozmiar_(rozmiar) {}
    tk::Clock& clock() override { return zegar_; }
    tk::SoundChannel& sound() override { return cisza_; }
    tk::TextRenderer& text() override { return litery_; }
    tk::Size screen_size() const override { return rozmiar_; }
    std::uint64_t clock_seed() override { return 1; }
    bool message_box(std::string_view, std::string_view) override { return true; }
    bool open_file(const std::filesystem::path&) override { return false; }
    void present(const tk::Image&, std::span<const tk::Rect>) override {}
    void wait_events(tk::Application&, std::optional<std::int64_t>) override {}

  private:
    class Cisza : public tk::SoundChannel {
      public:
        void play_resource(std::string_view, bool) override {}
        void set_volume(int) override {}

      protected:
        // Reports success although nothing plays, so the caller sees no failed sound.
        bool start_file(std::string_view, const tk::WaveLoader&, bool) override { return true; }
    };
    tk::TextRenderer& litery_;
    tk::Size rozmiar_;
    tk::VirtualClock zegar_;
    Cisza cisza_;
};

constexpr tk::Font kPismo{true, false, uklad::kPismoPytan};

tk::Rect prostokat(const uklad::Prostokat& p) {
    return {p.x, p.y, p.w, p.h};
}

}  // namespace

struct Podglad::Stan {
    // The screen is sized in real pixels while the controls keep unscaled bounds: at scale 2 an
    // area of w by h gets a screen of 2w by 2h. The application refers to tlo, which must
    // therefore be declared before it.
    Stan(tk::TextRenderer& litery, int skala)
        : tlo(litery, {uklad::kPolePytania.w * skala, uklad::kPolePytania.h * skala}),
          app(tlo, nullptr,
              tk::Scaling{false,
                          static_cast<double>(skala),
                          {uklad::kPolePytania.w, uklad::kPolePytania.h}}),
          magazyn([](const std::string&) {}) {
        app.set_sharp_source(tk::builtin_sharp_picture);
        tk::Form& f = app.create_main_form("podglad", tk::colors::black);
        pole = &f.add<tk::Image32>("animation");
        pole->set_bounds({0, 0, uklad::kPolePytania.w, uklad::kPolePytania.h});
        // The question area over a studio photograph, blended as the game blends it.
        auto png = magazyn.png_przezroczysty("czyscioch");
        auto zdjecie = magazyn.jpeg("zdjecie1");
        // If either picture is missing the blend is left out, and the boxes and texts are still
        // set up.
        if (png && zdjecie) {
            pole->set_blend(png, zdjecie, uklad::kPolePytania.x, uklad::kPolePytania.y,
                            [](const tk::Image& p, const tk::Image& t, int x, int y,
                               tk::Image& wynik) { obrazy::nalozpng(p, t, x, y, wynik); });
        }
        for (int i = 0; i < 4; ++i) {
            tk::Picture& o = pole->add<tk::Picture>("odp" + uklad::litera(i));
            o.set_bounds(prostokat(uklad::kPudelka[static_cast<std::size_t>(i)]));
            o.set_image(magazyn.png_przezroczysty(uklad::litera(i)));
        }
        for (int i = 0; i < 2; ++i) {
            tk::Label& l = pole->add<tk::Label>(i == 0 ? "pyt1" : "pyt2");
            l.set_bounds(prostokat(i == 0 ? uklad::kPytanie1 : uklad::kPytanie2));
            l.setup(kPismo, tk::colors::silver, tk::Align::Center, false);
            // Not owned: the label belongs to the form, and the pointer lets rysuj change its
            // caption later.
            linie[static_cast<std::size_t>(i)] = &l;
        }
        for (int i = 0; i < 4; ++i) {
            tk::Label& l = pole->add<tk::Label>("odpowiedz" + uklad::litera(i));
            l.set_bounds(prostokat(uklad::kOdpowiedzi[static_cast<std::size_t>(i)]));
            l.setup(kPismo, tk::colors::silver, tk::Align::Left, true);
            odpowiedzi[static_cast<std::size_t>(i)] = &l;
        }
        app.start();
    }

    Tlo tlo;
    tk::Application app;
    obrazy::Magazyn magazyn;
    tk::Image32* pole = nullptr;
    std::array<tk::Label*, 2> linie{};
    std::array<tk::Label*, 4> odpowiedzi{};
};

Podglad::Podglad(std::unique_ptr<tk::TextRenderer> litery) : litery_(std::move(litery)) {}

// Defined here because destroying the unique_ptrs needs the complete Stan, which the header only
// declares.
Podglad::~Podglad() = default;

std::string Podglad::rysuj(const std::string& pyt1, const std::string& pyt2,
                           const std::array<std::string, 4>& odpowiedzi, int skala) {
    // Any scale is brought to one of two slots: 1 or less gives slot 0, 2 or more gives slot 1.
    // Adding 1 turns the slot back into the scale, so a request for 5 is drawn at 2.
    const std::size_t k = skala >= 2 ? 1 : 0;
    if (!stany_[k]) {
        stany_[k] = std::make_unique<Stan>(*litery_, static_cast<int>(k) + 1);
    }
    Stan& s = *stany_[k];
    // All six captions are set every time, empty ones too, so no text of the previous question
    // stays in the reused form.
    s.linie[0]->set_caption(pyt1);
    s.linie[1]->set_caption(pyt2);
    for (std::size_t i = 0; i < 4; ++i) {
        s.odpowiedzi[i]->set_caption(odpowiedzi[i]);
    }
    s.app.compose();
    return tk::encode_png(s.app.canvas());
}

}  // namespace edytor
