// What the side window may ask of the main window, and nothing more. The main window implements
// it and the side window is built with it, so the side window never sees the main window's
// controls, timers or state record.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "screens/ustawienia.h"
#include "toolkit/image.h"

class OknoGlowne {
  public:
    OknoGlowne() = default;
    OknoGlowne(const OknoGlowne&) = delete;
    OknoGlowne& operator=(const OknoGlowne&) = delete;
    virtual ~OknoGlowne() = default;

    // A picture of the game's set by name, decoded once for both windows.
    virtual std::shared_ptr<const tk::Image> ZasobyPNG(std::string_view nazwa) = 0;
    // The settings file could not be read at start, and that was said already.
    virtual bool blad_ustawien() const = 0;
    // The sum won in the game that just ended (UTF-8), for the score table.
    virtual std::string wygrana() const = 0;
    // How many questions the base says it holds (UTF-8); nothing when the base was not read.
    virtual std::optional<std::string> liczba_pytan() const = 0;

    // The settings the game runs with; the side window shows them and hands back every change.
    virtual const ustawienia::Ustawienia& ustawienia_gry() const = 0;
    virtual void zmien_ustawienia(const ustawienia::Ustawienia& u) = 0;
    // The game's sound flag; switching it off silences what plays.
    virtual bool dzwiek() const = 0;
    virtual void ustaw_dzwiek(bool wlaczony) = 0;
    // Shows or hides the answer hint line of the main window.
    virtual void pokaz_podpowiedz(bool widoczna) = 0;
    // A volume key, handled with its indicator; false for any other key.
    virtual bool klawisz_glosnosci(char32_t key) = 0;
    // Another question set was chosen; it is played from the next game on.
    virtual void zmieniono_zestaw() = 0;
    // Opens the question editor in the browser.
    virtual void otworz_edytor() = 0;
    // The score table began or stopped waiting for a nick: the idle menu and the status line
    // show whether they can be used.
    virtual void tabela_czeka_zmiana() = 0;
};
