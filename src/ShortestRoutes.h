// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "BinaryTrees.h"

#include <cstdint>
#include <vector>

// The cheapest route from one start city to every other city, found without
// enumerating routes: a shortest-path search over the road matrix in O(n²)
// that breaks ties exactly as the tree of routes does. Among routes of equal
// total it keeps the one whose city numbers, read from the start, are
// smallest. Roads are followed in the direction the matrix gives them; an
// entry of 0 or less is no road.
class TShortestRoutes {
public:
    TShortestRoutes(const TIntMatrix& Matrix, std::int32_t Start);

    // Sets Route as the tree of routes would: Target first, the start city
    // last; empty when no road leads to Target.
    void FindPath(std::int32_t Target, TIntArray& Route) const;

    // The length of that route, as a 32-bit sum; 0 when there is none.
    std::int32_t Total(std::int32_t Target) const;

private:
    static constexpr std::int64_t Unreached = -1;

    void Settle(std::int32_t City);
    std::int32_t Ancestor(std::int32_t City, std::int32_t Depth) const;
    bool ComesFirst(std::int32_t Via, std::int32_t Current, std::int32_t Next) const;

    std::int32_t start_;
    std::vector<std::int64_t> total_;
    std::vector<std::int32_t> previous_;
    std::vector<std::int32_t> depth_;
    // ancestors_[k][c]: the city 2^k steps before c on its route.
    std::vector<std::vector<std::int32_t>> ancestors_;
};
