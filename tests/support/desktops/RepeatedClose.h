// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The window closed again and again, on any desktop.

#include "DesktopInterface.h"

#include <functional>
#include <memory>

// Starts the program Rounds times by Start and closes its window, every
// other time as soon as it shows and otherwise after Session, a short session
// of commands, with two cores kept busy throughout. Each program must end
// with success, having written nothing to its standard output or error.
void ExpectEveryCloseToEndTheProgram(const std::function<std::unique_ptr<TProgramOnDesktop>()>& Start,
                                     const std::function<void(TProgramOnDesktop&)>& Session, int Rounds);
