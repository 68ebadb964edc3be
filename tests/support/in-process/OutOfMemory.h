// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// While it lives, every allocation through operator new on this thread fails
// with std::bad_alloc, as when memory has run out. The test program that
// links it allocates through its own operator new, which only checks this.
class TOutOfMemory {
public:
    TOutOfMemory();
    ~TOutOfMemory();
    TOutOfMemory(const TOutOfMemory&) = delete;
    TOutOfMemory& operator=(const TOutOfMemory&) = delete;
};
