// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

// Waits for Condition to hold; false when it does not hold within Timeout.
// A check may start a process (swaymsg, xdotool), so the pauses between
// checks grow from a few milliseconds to a fifth of a second: a quick event
// is still seen at once, and a long wait costs a busy machine little.
template <class TCondition>
bool Await(std::chrono::milliseconds Timeout, TCondition Condition)
{
    using TClock = std::chrono::steady_clock;
    constexpr std::chrono::milliseconds LongestPause(200);
    const TClock::time_point deadline = TClock::now() + Timeout;
    std::chrono::milliseconds pause(5);
    while (!Condition()) {
        const TClock::time_point now = TClock::now();
        if (now >= deadline)
            return false;
        std::this_thread::sleep_for(std::min<TClock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, LongestPause);
    }
    return true;
}

// How long Condition took to come to hold; nothing when it did not within
// Timeout. A test that proves that something does not happen first times
// the same thing where it does happen, and then waits that long and more.
template <class TCondition>
std::optional<std::chrono::milliseconds> TimeToHold(std::chrono::milliseconds Timeout, TCondition Condition)
{
    const auto start = std::chrono::steady_clock::now();
    if (!Await(Timeout, Condition))
        return std::nullopt;
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}
