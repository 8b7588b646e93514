// How large the device screen is drawn on the desktop: Qt's own scale (QT_SCALE_FACTOR,
// QT_SCREEN_SCALE_FACTORS) when the user set one, else the scale the user chose before, else one
// chosen from the desktop screen's size and pixel density.
#pragma once

#include <QSize>

#include <optional>

namespace platform::window {

// What the desktop's main screen offers, as Qt sees it before any scale of ours: its free area
// in Qt's pixels, Qt's own device pixel ratio and the pixel density the monitor reports.
struct ScreenMeasures {
    QSize available;
    double device_pixel_ratio = 1;
    double physical_dpi = 0;
};

// The scale over Qt's own that draws the 240 x 320 screen about as tall as a hand-held screen
// looks from twice as far (140 mm), small enough to fit the free area, never under 1, in
// quarter steps (so a two-pixel line stays even).
double scale_for_screen(const ScreenMeasures& screen);

// The scale the user chose: QT_SCALE_FACTOR's value (an empty one drops the remembered choice),
// else the remembered one in percent. Nothing when neither says.
struct ScaleChoice {
    std::optional<double> scale;
    bool forget = false;  // the remembered choice is to be removed
    bool remember = false;  // `scale` is new and is to be remembered
};
ScaleChoice users_scale(const char* qt_scale_factor, std::optional<unsigned> remembered_percent);

// Before the Qt application exists: puts the scale to use into QT_SCALE_FACTOR (measuring the
// desktop's screen with a short-lived Qt application when it has to: on X once for each screen,
// the scale measured kept with the screen's stamp) and keeps the user's choice.
void choose_desktop_scale(int argc, char** argv);

}  // namespace platform::window
