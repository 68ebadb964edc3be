// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

// What the program's error boxes say when a command cannot be done.

// Add, with no name typed.
inline const std::string NoCityName = "Ошибка: Вы не ввели название города!";
// Delete, with no city selected.
inline const std::string NoCityToDelete = "Ошибка: Вы не указали какой город нужно удалить!";
// Calculate, with no start city selected.
inline const std::string NoStartCity = "Ошибка: Вы не указали начальный город!";

// What the error box says when memory runs out inside a command.
inline const std::string OutOfMemory = "Out of memory";
