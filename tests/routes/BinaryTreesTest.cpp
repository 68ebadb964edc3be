// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BinaryTrees.h"
#include "Graf.h"
#include "RoadTables.h"

#include <gtest/gtest.h>

namespace {

// Checks the route tree, in which a node is a city, its children are the cities one road further
// on, and the way down from the root is a route. HandBuiltTree links a few nodes by hand to test
// the lookups on their own. The later tests let BuildTree expand a road matrix through Expanded
// and look at the shape of the tree and the routes FindPath picks from it. Routes are stored
// backwards, target first and start last.
std::unique_ptr<TBinaryTree> Expanded(int Start, const TIntMatrix& Roads)
{
    auto root = TBinaryTree::Create(Start, 0);
    BuildTree(Roads, *root);
    return root;
}

// Counts the node itself and then, by recursion, each subtree below it, so a leaf gives 1.
int NodeCount(const TBinaryTree& Node)
{
    int count = 1;
    for (const auto& child : Node.Children)
        count += NodeCount(*child);
    return count;
}

// root 0 -> 1 (5) -> 2 (7), and root 0 -> 3 (4)
class HandBuiltTree : public testing::Test {
protected:
    std::unique_ptr<TBinaryTree> root = TBinaryTree::Create(0, 0);
    // Members are initialised in the order they are declared, so a parent has to stand above its
    // children.
    TBinaryTree* one = TBinaryTree::Create(1, 5, *root);
    TBinaryTree* two = TBinaryTree::Create(2, 7, *one);
    TBinaryTree* three = TBinaryTree::Create(3, 4, *root);
};

TEST_F(HandBuiltTree, InPathLooksAtTheNodeAndEveryNodeAbove)
{
    EXPECT_TRUE(two->InPath(2));
    EXPECT_TRUE(two->InPath(1));
    EXPECT_TRUE(two->InPath(0));
    EXPECT_FALSE(two->InPath(3));
    EXPECT_TRUE(root->InPath(0));
    EXPECT_FALSE(root->InPath(1));
}

TEST_F(HandBuiltTree, FindChildYieldsTheLastMatchingChildOrNone)
{
    EXPECT_EQ(TBinaryTree::FindChild(*two, 0), nullptr);
    EXPECT_EQ(TBinaryTree::FindChild(*root, 2), nullptr) << "grandchildren are not children";
    EXPECT_EQ(TBinaryTree::FindChild(*root, 3), three);

    // Two children for the same city, told apart only by their weight, show that the later one is
    // found.
    TBinaryTree* first = two->AddChild(TBinaryTree::Create(9, 1));
    TBinaryTree* second = two->AddChild(TBinaryTree::Create(9, 2));
    EXPECT_EQ(first->Parent, two);
    EXPECT_EQ(TBinaryTree::FindChild(*two, 9), second);
}

TEST_F(HandBuiltTree, RouteWeightWalksDownFromTheNode)
{
    // Index 1 is where the walk starts and it goes down to index 0: city 1 adds 5, city 2 adds 7,
    // together 12.
    EXPECT_EQ(root->RouteWeight({2, 1, 0}, 1), 12);
    EXPECT_EQ(root->RouteWeight({3, 0}, 0), 4);
    // An index below 0 leaves no road to walk, so the sum stays 0.
    EXPECT_EQ(root->RouteWeight({2, 1, 0}, -1), 0);
    EXPECT_EQ(root->RouteWeight({3, 1, 0}, 1), 5) << "a route that leaves the tree counts the roads up to there";
}

TEST_F(HandBuiltTree, FindPathGivesTheReversedRouteAndEmptiesItsOutputFirst)
{
    TIntArray route{9, 9, 9};
    root->FindPath(2, route);
    EXPECT_EQ(route, (TIntArray{2, 1, 0}));

    route = {9, 9, 9};
    root->FindPath(7, route);
    EXPECT_TRUE(route.empty()) << "nothing found";

    route = {9};
    three->FindPath(2, route);
    EXPECT_TRUE(route.empty()) << "a leaf of another city";

    route = {9, 9};
    one->FindPath(1, route);
    EXPECT_EQ(route, TIntArray{1}) << "the node itself, whatever lies below";
}

class TieBreakTest : public testing::TestWithParam<TTieCase> {};

TEST_P(TieBreakTest, CheapestRouteWithSmallestCitySequence)
{
    const TTieCase& tie = GetParam();
    const auto root = Expanded(0, RoadMatrix(TieCaseCities, tie.Roads));
    TIntArray route;
    root->FindPath(tie.Target, route);
    EXPECT_EQ(route, tie.Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TieBreakTest, testing::ValuesIn(TieCases()), CaseName<TTieCase>);

TEST(BuildTree, OneNodePerRouteThatVisitsNoCityTwice)
{
    // With every city joined, the nodes at each depth are the ordered choices of further cities:
    // for 4 cities 1 + 3 + 6 + 6 = 16, for 5 cities 1 + 4 + 12 + 24 + 24 = 65.
    for (const auto& [cities, nodes] : {std::pair{4, 16}, {5, 65}, {6, 326}})
        EXPECT_EQ(NodeCount(*Expanded(0, CompleteMatrix(cities, 1))), nodes) << cities << " cities";
}

TEST(BuildTree, FollowsRoadsInTheirDirectionInIncreasingCityOrder)
{
    // 0 -> 2 and 0 -> 1 but not back; 2 -> 1; a road of 0 or less is none.
    const auto root = Expanded(0, RoadMatrix(4, {{0, 2, 4}, {0, 1, 3}, {2, 1, 6}, {1, 0, 9}, {0, 3, 0}, {2, 3, -5}}));
    ASSERT_EQ(root->Children.size(), 2u);
    EXPECT_EQ(root->Children[0]->Value, 1);
    EXPECT_EQ(root->Children[0]->Weight, 3);
    // The road 1 -> 0 leads to a city already on the route, so city 1 stays a leaf here.
    EXPECT_TRUE(root->Children[0]->Children.empty());
    EXPECT_EQ(root->Children[1]->Value, 2);
    ASSERT_EQ(root->Children[1]->Children.size(), 1u);
    EXPECT_EQ(root->Children[1]->Children[0]->Value, 1);
    EXPECT_EQ(root->Children[1]->Children[0]->Weight, 6);
}

} // namespace
