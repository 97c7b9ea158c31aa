/*
 * Builds the style record the message boxes are drawn with, taking the three button pictures from
 * the store that decodes and shares them.
 */
#include "screens/komunikat.h"

namespace komunikat {

tk::MessageBoxStyle styl(obrazy::Magazyn& magazyn) {
    tk::MessageBoxStyle s;
    s.panel_top = {30, 52, 150};
    s.panel_bottom = {6, 9, 42};
    s.frame = {244, 197, 66};
    s.inner_frame = {106, 114, 144};
    s.rule = {168, 112, 26};
    s.title_color = {244, 197, 66};
    s.text_color = tk::colors::silver;
    s.shade = 0x90000010u;
    s.title_font = {true, false, 17};
    s.text_font = {false, false, 14};
    // A picture the store cannot deliver is reported there and leaves its look null.
    s.ok_normal = magazyn.png_przezroczysty("komunikat_ok");
    s.ok_pointed = magazyn.png_przezroczysty("komunikat_ok_naj");
    s.ok_pressed = magazyn.png_przezroczysty("komunikat_ok_wcis");
    return s;
}

}  // namespace komunikat
