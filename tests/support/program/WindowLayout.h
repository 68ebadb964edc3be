// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

// The main window as a user sees it: its title, the size of its client area,
// and where each control shows in the client area, whatever holds it. The
// window tests hold the program to it; the desktop tests take from it where
// to click and where to read.

inline const std::string WindowTitle = "Поиск кратчайшего пути ";
// The caption of every message box: the application's title, which has no
// blank at its end.
inline const std::string MessageBoxCaption = "Поиск кратчайшего пути";
inline const QSize WindowSize(754, 441);
// A size as a failed check shows it.
inline void PrintTo(const QSize& Size, std::ostream* Out)
{
    *Out << Size.width() << " x " << Size.height();
}

struct TControlPlace {
    std::string Control;
    QRect Place;
};

// The controls of the top panel sit inside its border, 2 pixels wide; those
// of the right panel, which has none, from its corner at x 512.
inline const std::vector<TControlPlace> Layout = {
    {"Panel1", {0, 0, 505, 49}},          {"BFillGrid", {2, 10, 129, 25}},
    {"BRandomValues", {130, 10, 145, 25}}, {"BClear", {274, 10, 121, 25}},
    {"BCalculate", {394, 10, 105, 25}},    {"SGValues", {0, 64, 505, 257}},
    {"MInfo", {0, 336, 505, 105}},         {"Panel2", {512, 0, 241, 441}},
    {"BCityAdd", {520, 8, 81, 25}},        {"BCityDel", {600, 8, 73, 25}},
    {"BCityClear", {672, 8, 81, 25}},      {"ENewCityName", {516, 40, 233, 23}},
    {"LBCities", {515, 96, 233, 337}},
};

inline QRect PlaceOf(const std::string& Control)
{
    const auto place = std::find_if(Layout.begin(), Layout.end(),
                                    [&](const TControlPlace& Entry) { return Entry.Control == Control; });
    if (place == Layout.end())
        throw std::out_of_range(Control + " is not in the window's layout");
    return place->Place;
}

// Where a click presses a control: its middle.
inline QPoint Middle(const std::string& Control)
{
    return PlaceOf(Control).center();
}

// The report box less its frame, 3 pixels wide: where its text shows.
inline QRect ReportText()
{
    return PlaceOf("MInfo").marginsRemoved(QMargins(3, 3, 3, 3));
}
