// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Evidence.h"

#include "DesktopInterface.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <exception>
#include <iostream>
#include <string>

namespace {

// The failed checks of the running test so far.
int FailuresSoFar()
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    // Outside a test there is no result to count, so a guard there reacts to an exception alone.
    if (!test)
        return 0;
    const testing::TestResult& result = *test->result();
    int failures = 0;
    // The parts include successes and skips; failed() adds one for a fatal or a nonfatal failure
    // only.
    for (int i = 0; i < result.total_part_count(); ++i)
        failures += result.GetTestPartResult(i).failed();
    return failures;
}

} // namespace

std::filesystem::path NewEvidenceFolder()
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : std::string("outside-a-test");
    // A parameterised test's name holds slashes.
    std::replace(name.begin(), name.end(), '/', '-');
    // Tests of one program may run at once, and one test may fail more than once.
    const std::string prefix = name + "-" + std::to_string(getpid()) + "-";
    const std::filesystem::path base(SHORTEST_PATH_EVIDENCE_FOLDER);
    std::filesystem::create_directories(base);
    // create_directory returns false for a folder that exists, so creating it is also what claims
    // the name: the second failure in a process finds "-1" taken and gets "-2". Other errors throw
    // and so end the loop.
    for (int count = 1;; ++count) {
        const std::filesystem::path folder = base / (prefix + std::to_string(count));
        if (std::filesystem::create_directory(folder))
            return folder;
    }
}

TEvidenceOnFailure::TEvidenceOnFailure(const TProgramOnDesktop& Program)
    : program_(Program), failuresBefore_(FailuresSoFar()), exceptionsBefore_(std::uncaught_exceptions())
{
}

TEvidenceOnFailure::~TEvidenceOnFailure()
{
    // Both counts are compared with those at construction. A guard made after one failure does
    // nothing while the count is 1 and acts at 2, and one made while an exception already unwinds
    // the stack does not take that exception for its own.
    if (FailuresSoFar() == failuresBefore_ && std::uncaught_exceptions() <= exceptionsBefore_)
        return;
    // Destructors are noexcept by default, so an error leaving this one would end the whole test
    // program; it is reported instead.
    try {
        const std::filesystem::path folder = NewEvidenceFolder();
        program_.KeepEvidence(folder);
        std::cerr << "What the desktop showed when the test failed is in " << folder.string() << std::endl;
    } catch (const std::exception& Error) {
        std::cerr << "What the desktop showed when the test failed cannot be kept: " << Error.what() << std::endl;
    }
}
