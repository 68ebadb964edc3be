// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <stdexcept>
#include <string>
#include <vector>

// What a screen reader says a control is. Each platform has its own word
// for each, which its tests hold the control to.
enum class TControlType { Table, Button, Edit, List, Label };

// A control as a screen reader reads it: its name in the program, the name
// a screen reader reads for it, and what it says the control is.
struct TAccessibleControl {
    std::string Control;
    std::string AccessibleName;
    TControlType Type;
};
using TTabStop = TAccessibleControl;

// The main window's controls in the order Tab visits them, from the one that
// has the focus when the window opens.
inline const std::vector<TTabStop> TabOrder = {
    {"SGValues", "Массив расстояний", TControlType::Table},
    {"BFillGrid", "Заполнить массив", TControlType::Button},
    {"BClear", "Очистить массив", TControlType::Button},
    {"BCalculate", "Расчитать путь", TControlType::Button},
    {"BRandomValues", "Случайные значения", TControlType::Button},
    {"BCityAdd", "Добавить", TControlType::Button},
    {"BCityDel", "Удалить", TControlType::Button},
    {"ENewCityName", "Название нового города", TControlType::Edit},
    {"LBCities", "Список городов", TControlType::List},
    {"BCityClear", "Очистить", TControlType::Button},
    {"MInfo", "Найденные пути", TControlType::Edit},
};

// The name a screen reader reads for the tab stop Control.
inline const std::string& AccessibleNameOf(const std::string& Control)
{
    for (const TTabStop& stop : TabOrder)
        if (stop.Control == Control)
            return stop.AccessibleName;
    throw std::out_of_range(Control + " is not in the tab order");
}

// The one control a screen reader reads that takes no focus: the label
// above the city list.
inline const TAccessibleControl CityListLabel = {"Label3", "Список городов:", TControlType::Label};

// Every control a screen reader reads, in the tab order, the label last.
inline std::vector<TAccessibleControl> AccessibleControls()
{
    std::vector<TAccessibleControl> controls = TabOrder;
    controls.push_back(CityListLabel);
    return controls;
}
