// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Evidence.h"

#include <unistd.h>

#include <algorithm>
#include <string>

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
    for (int count = 1;; ++count) {
        const std::filesystem::path folder = base / (prefix + std::to_string(count));
        if (std::filesystem::create_directory(folder))
            return folder;
    }
}
