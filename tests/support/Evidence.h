// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

// A new folder, named after the running test, for what explains one of its
// failures; it stays when the test ends.
std::filesystem::path NewEvidenceFolder();

// Once a step of a test on a desktop fails, what the desktop shows is gone
// with it. This keeps it: when the scope it guards ends with a failure that
// was not there before, or by an exception, Program (anything with
// KeepEvidence and FocusedNames) leaves what explains it in a new evidence
// folder, with the names that have the keyboard focus in focus.txt.
template <class TProgram>
class TEvidenceOnFailure {
public:
    explicit TEvidenceOnFailure(const TProgram& Program) : program_(Program) {}
    ~TEvidenceOnFailure()
    {
        const bool failed = testing::Test::HasFailure() || std::uncaught_exceptions() > exceptionsBefore_;
        if (failedBefore_ || !failed)
            return;
        try {
            const std::filesystem::path folder = NewEvidenceFolder();
            program_.KeepEvidence(folder);
            std::ofstream focus(folder / "focus.txt");
            for (const std::string& name : program_.FocusedNames())
                focus << name << "\n";
            std::cerr << "What the desktop showed when the test failed is in " << folder.string() << std::endl;
        } catch (const std::exception& Error) {
            std::cerr << "What the desktop showed when the test failed cannot be kept: " << Error.what() << std::endl;
        }
    }
    TEvidenceOnFailure(const TEvidenceOnFailure&) = delete;
    TEvidenceOnFailure& operator=(const TEvidenceOnFailure&) = delete;

private:
    const TProgram& program_;
    const bool failedBefore_ = testing::Test::HasFailure();
    const int exceptionsBefore_ = std::uncaught_exceptions();
};
