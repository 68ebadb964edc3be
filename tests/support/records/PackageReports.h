// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <map>
#include <string>

// hardening-check's verdict on each protection of its Report, by its name:
// "yes", or why not, as in " Stack protected: yes".
std::map<std::string, std::string> HardeningVerdicts(const std::string& Report);

// A release: its version and its date, YYYY-MM-DD; empty where not found.
struct TRelease {
    std::string Version;
    std::string Date;
};

// The newest entry of a Debian changelog: its heading names the version, its
// closing line ends with the date.
TRelease NewestChangelogEntry(const std::string& Changelog);

// The newest release an AppStream file lists: the first.
TRelease NewestMetainfoRelease(const std::string& Metainfo);
