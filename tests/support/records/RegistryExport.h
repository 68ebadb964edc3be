// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <map>
#include <string>

// A part of the registry as Wine's own reg tool exports it, in the format of
// Windows' .reg files: its keys, each with its values by name. A string,
// expandable or not, is its text; any other value is left as the tool
// writes it.
using TRegistry = std::map<std::string, std::map<std::string, std::string>>;

// Reads an export, as the tool writes it: UTF-16, little-endian.
TRegistry ParseExport(const std::string& Utf16);
