// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// A route as city numbers, target first; also a row of road lengths.
using TIntArray = std::vector<std::int32_t>;

// The n x n road lengths: entry [a][b] is the road from city a to city b.
using TIntMatrix = std::vector<TIntArray>;

// A node of the tree of routes from one start city. Each node stands for the
// route from the root down to it; a node may have any number of children.
// A node owns its children; Parent is a back reference that owns nothing.
class TBinaryTree {
public:
    std::int32_t Value;                                 // city number of this node
    std::vector<std::unique_ptr<TBinaryTree>> Children; // in the order they were added
    TBinaryTree* Parent;                                // none at the root
    std::int32_t Weight;                                // road from the parent's city; 0 at the root

    // A node without a parent, such as a root: the caller owns it.
    static std::unique_ptr<TBinaryTree> Create(std::int32_t City, std::int32_t Weight);
    // A new last child of Parent, which owns it.
    static TBinaryTree* Create(std::int32_t City, std::int32_t Weight, TBinaryTree& Parent);

    // Appends Child as the last child of this node, without any check.
    TBinaryTree* AddChild(std::unique_ptr<TBinaryTree> Child);

    // Whether City lies on the route this node stands for, this node included.
    bool InPath(std::int32_t City) const;

    // The last child whose Value is City, or none.
    static const TBinaryTree* FindChild(const TBinaryTree& Node, std::int32_t City);

    // Sets Route to the cheapest route from this node down to Target,
    // reversed: Target first, this node's city last. Among routes of equal
    // total the first child added wins, which, with children in increasing
    // order of city, is the route whose city numbers read from this node are
    // smallest. Empty when no node below stands for Target.
    void FindPath(std::int32_t Target, TIntArray& Route) const;

    // The total of the roads met walking down from this node through
    // Route[From], Route[From - 1], ..., Route[0], a 32-bit sum that wraps.
    // 0 when From is below 0. A route taken from this tree finds a node at
    // every step; one that leaves it counts only the roads up to there.
    std::int32_t RouteWeight(const TIntArray& Route, std::int32_t From) const;

private:
    TBinaryTree(std::int32_t City, std::int32_t AWeight);
};
