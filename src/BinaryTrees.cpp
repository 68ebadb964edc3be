// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BinaryTrees.h"

namespace {

// Totals are 32-bit sums that wrap around instead of overflowing.
std::int32_t AddWrapping(std::int32_t A, std::int32_t B)
{
    // Unsigned addition wraps where signed overflow would be undefined: 2147483647 + 1 gives
    // -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(A) + static_cast<std::uint32_t>(B));
}

} // namespace

TBinaryTree::TBinaryTree(std::int32_t City, std::int32_t AWeight)
    : Value(City), Parent(nullptr), Weight(AWeight)
{
}

std::unique_ptr<TBinaryTree> TBinaryTree::Create(std::int32_t City, std::int32_t Weight)
{
    return std::unique_ptr<TBinaryTree>(new TBinaryTree(City, Weight));
}

TBinaryTree* TBinaryTree::Create(std::int32_t City, std::int32_t Weight, TBinaryTree& Parent)
{
    return Parent.AddChild(Create(City, Weight));
}

TBinaryTree* TBinaryTree::AddChild(std::unique_ptr<TBinaryTree> Child)
{
    Child->Parent = this;
    Children.push_back(std::move(Child));
    // This pointer survives later growth of Children, which moves the owning pointers but not the
    // nodes.
    return Children.back().get();
}

bool TBinaryTree::InPath(std::int32_t City) const
{
    for (const TBinaryTree* node = this; node; node = node->Parent)
        if (node->Value == City)
            return true;
    return false;
}

const TBinaryTree* TBinaryTree::FindChild(const TBinaryTree& Node, std::int32_t City)
{
    const TBinaryTree* found = nullptr;
    for (const auto& child : Node.Children)
        if (child->Value == City)
            found = child.get();
    return found;
}

void TBinaryTree::FindPath(std::int32_t Target, TIntArray& Route) const
{
    Route.clear();
    if (Value == Target) {
        Route.push_back(Value);
        return;
    }
    std::int32_t best = 0;
    TIntArray candidate;
    for (const auto& child : Children) {
        child->FindPath(Target, candidate);
        // The candidate's last entry is the child's own city, so the walk from this node includes
        // the road to that child. An empty candidate starts at -1 and totals 0, which the test
        // below rejects.
        const std::int32_t total = RouteWeight(candidate, static_cast<std::int32_t>(candidate.size()) - 1);
        // A best of 0 means nothing has been found yet. The strict comparison keeps the earlier of
        // equal routes: with totals 7, 5 and 5, the second child wins.
        if (total > 0 && (best == 0 || total < best)) {
            best = total;
            Route = candidate;
        }
    }
    // Each level appends its city after its children have answered, so a route from 0 through 1 to
    // 3 becomes {3, 1, 0}.
    if (best > 0)
        Route.push_back(Value);
}

std::int32_t TBinaryTree::RouteWeight(const TIntArray& Route, std::int32_t From) const
{
    std::int32_t total = 0;
    const TBinaryTree* node = this;
    // The index runs downwards because routes are stored target first: for {3, 1, 0} walked from
    // city 0, From is 1 and the lookups are 1, then 3.
    for (std::int32_t k = From; k >= 0; --k) {
        node = FindChild(*node, Route[static_cast<std::size_t>(k)]);
        if (!node)
            break;
        total = AddWrapping(total, node->Weight);
    }
    return total;
}
