// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

// The main window's controls in the order Tab visits them, from the one that
// has the focus when the window opens: their names in the program, and the
// names a screen reader reads for them.
struct TTabStop {
    std::string Control;
    std::string AccessibleName;
};

inline const std::vector<TTabStop> TabOrder = {
    {"SGValues", "Массив расстояний"},
    {"BFillGrid", "Заполнить массив"},
    {"BClear", "Очистить массив"},
    {"BCalculate", "Расчитать путь"},
    {"BRandomValues", "Случайные значения"},
    {"BCityAdd", "Добавить"},
    {"BCityDel", "Удалить"},
    {"ENewCityName", "Название нового города"},
    {"LBCities", "Список городов"},
    {"BCityClear", "Очистить"},
    {"MInfo", "Найденные пути"},
};
