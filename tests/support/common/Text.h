// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <string>
#include <vector>

// The lines of a text such as a command's output, without their line breaks.
std::vector<std::string> Lines(const std::string& Text);

// The lines of Text that Keep keeps, each ended by a line break.
std::string KeptLines(const std::string& Text, const std::function<bool(const std::string&)>& Keep);

// Lines as a failed check shows them: each on a line of its own after two
// blanks, or " nothing" when there are none.
std::string Indented(const std::vector<std::string>& Lines);

// The bytes of a file; empty when it cannot be read.
std::string FileContents(const std::string& Path);

// ASCII letters in lower case.
std::string Lowered(std::string Text);
