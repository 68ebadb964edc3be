// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdlib>
#include <stdexcept>
#include <string>

// A variable the test's runner sets, such as the path of what is tested.
inline std::string RequiredEnvironment(const char* Name)
{
    const char* value = std::getenv(Name);
    if (!value || !*value)
        throw std::runtime_error(std::string(Name) + " is not set");
    return value;
}
