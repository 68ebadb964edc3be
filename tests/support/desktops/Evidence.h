// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>

class TProgramOnDesktop;

// A new folder, named after the running test, for what explains one of its
// failures; it stays when the test ends.
std::filesystem::path NewEvidenceFolder();

// Once a step of a test on a desktop fails, what the desktop shows is gone
// with it. This keeps it: when the scope it guards ends with a failure of
// its own, or by an exception, the program leaves what explains it in a new
// evidence folder. A failure earlier in the same test leaves its own.
class TEvidenceOnFailure {
public:
    explicit TEvidenceOnFailure(const TProgramOnDesktop& Program);
    ~TEvidenceOnFailure();
    TEvidenceOnFailure(const TEvidenceOnFailure&) = delete;
    TEvidenceOnFailure& operator=(const TEvidenceOnFailure&) = delete;

private:
    const TProgramOnDesktop& program_;
    const int failuresBefore_;
    const int exceptionsBefore_;
};
