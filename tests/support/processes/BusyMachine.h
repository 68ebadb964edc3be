// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ChildProcess.h"

#include <string>
#include <vector>

// Two processes that each keep a core busy for as long as the object lives,
// as another build on the same machine would: what a test checks while one
// lives must hold on a loaded machine too.
class TBusyMachine {
public:
    TBusyMachine() = default;

private:
    static std::vector<std::string> Spin() { return {"sh", "-c", "while :; do :; done"}; }

    TChildProcess first_{Spin()};
    TChildProcess second_{Spin()};
};
