// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ShortestRoutes.h"

#include <algorithm>
#include <bit>

TShortestRoutes::TShortestRoutes(const TIntMatrix& Matrix, std::int32_t Start)
    : start_(Start),
      total_(Matrix.size(), Unreached),
      previous_(Matrix.size(), -1),
      depth_(Matrix.size(), 0),
      ancestors_(std::bit_width(Matrix.size()) + 1, std::vector<std::int32_t>(Matrix.size(), Start))
{
    const std::int32_t n = static_cast<std::int32_t>(Matrix.size());
    // Cities reached but not settled yet.
    std::vector<std::int32_t> frontier{Start};
    // The cities a road leads to from the one being settled.
    std::vector<std::int32_t> neighbours(Matrix.size());
    total_[static_cast<std::size_t>(Start)] = 0;

    // Dijkstra's search on a dense matrix. With every road longer than 0, a
    // city's route is final when the city is settled, and every city before
    // it on that route was settled earlier; a road back to a settled city
    // always makes a longer route, so it needs no test of its own.
    while (!frontier.empty()) {
        std::size_t nearestAt = 0;
        for (std::size_t i = 1; i < frontier.size(); ++i)
            if (total_[static_cast<std::size_t>(frontier[i])] < total_[static_cast<std::size_t>(frontier[nearestAt])])
                nearestAt = i;
        const std::int32_t nearest = frontier[nearestAt];
        frontier[nearestAt] = frontier.back();
        frontier.pop_back();
        Settle(nearest);

        // Gathered without a branch for each entry: most entries of a large
        // table are 0, and the processor cannot guess which.
        const TIntArray& roads = Matrix[static_cast<std::size_t>(nearest)];
        std::size_t roadCount = 0;
        for (std::int32_t next = 0; next < n; ++next) {
            neighbours[roadCount] = next;
            roadCount += roads[static_cast<std::size_t>(next)] > 0 ? 1 : 0;
        }

        const std::int64_t here = total_[static_cast<std::size_t>(nearest)];
        for (std::size_t k = 0; k < roadCount; ++k) {
            const std::int32_t next = neighbours[k];
            const std::int64_t reached = here + roads[static_cast<std::size_t>(next)];
            std::int64_t& known = total_[static_cast<std::size_t>(next)];
            std::int32_t& previous = previous_[static_cast<std::size_t>(next)];
            if (known == Unreached)
                frontier.push_back(next);
            if (known == Unreached || reached < known || (reached == known && ComesFirst(nearest, previous, next))) {
                known = reached;
                previous = nearest;
            }
        }
    }
}

void TShortestRoutes::Settle(std::int32_t City)
{
    if (City == start_)
        return;
    const std::size_t city = static_cast<std::size_t>(City);
    const std::int32_t previous = previous_[city];
    depth_[city] = depth_[static_cast<std::size_t>(previous)] + 1;
    ancestors_[0][city] = previous;
    for (std::size_t k = 1; k < ancestors_.size(); ++k)
        ancestors_[k][city] = ancestors_[k - 1][static_cast<std::size_t>(ancestors_[k - 1][city])];
}

std::int32_t TShortestRoutes::Ancestor(std::int32_t City, std::int32_t Depth) const
{
    std::uint32_t steps = static_cast<std::uint32_t>(depth_[static_cast<std::size_t>(City)] - Depth);
    for (std::size_t k = 0; steps != 0; ++k, steps >>= 1)
        if (steps & 1u)
            City = ancestors_[k][static_cast<std::size_t>(City)];
    return City;
}

// Whether the route through Via to Next reads smaller, city by city from the
// start, than the route through Current to Next. Both are settled, so their
// routes are final; Via was settled last, so Current never lies below it.
bool TShortestRoutes::ComesFirst(std::int32_t Via, std::int32_t Current, std::int32_t Next) const
{
    const std::int32_t viaDepth = depth_[static_cast<std::size_t>(Via)];
    const std::int32_t currentDepth = depth_[static_cast<std::size_t>(Current)];
    const std::int32_t common = std::min(viaDepth, currentDepth);
    std::int32_t a = Ancestor(Via, common);
    std::int32_t b = Ancestor(Current, common);
    if (a == b) {
        // Current's route is the beginning of Via's: Via's goes on with a
        // settled city where Current's goes on with Next.
        return Ancestor(Via, currentDepth + 1) < Next;
    }
    // Walk both up to the cities right after their last common one.
    for (std::size_t k = ancestors_.size(); k-- > 0;) {
        const std::int32_t upA = ancestors_[k][static_cast<std::size_t>(a)];
        const std::int32_t upB = ancestors_[k][static_cast<std::size_t>(b)];
        if (upA != upB) {
            a = upA;
            b = upB;
        }
    }
    return a < b;
}

void TShortestRoutes::FindPath(std::int32_t Target, TIntArray& Route) const
{
    Route.clear();
    if (total_[static_cast<std::size_t>(Target)] == Unreached || Target == start_)
        return;
    for (std::int32_t city = Target; city != start_; city = previous_[static_cast<std::size_t>(city)])
        Route.push_back(city);
    Route.push_back(start_);
}

std::int32_t TShortestRoutes::Total(std::int32_t Target) const
{
    const std::int64_t total = total_[static_cast<std::size_t>(Target)];
    if (total == Unreached || Target == start_)
        return 0;
    // The tree's totals are 32-bit sums that wrap; so is this one.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(total)));
}
