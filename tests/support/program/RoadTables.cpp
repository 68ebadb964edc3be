// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RoadTables.h"

#include <cstddef>
#include <optional>

std::vector<TRoad> BothWays(const std::vector<TRoad>& Roads)
{
    std::vector<TRoad> both;
    for (const TRoad& road : Roads) {
        both.push_back(road);
        both.push_back({road.To, road.From, road.Length});
    }
    return both;
}

TIntMatrix RoadMatrix(int Cities, const std::vector<TRoad>& Roads)
{
    TIntMatrix matrix(static_cast<std::size_t>(Cities), TIntArray(static_cast<std::size_t>(Cities)));
    for (const TRoad& road : Roads)
        matrix[static_cast<std::size_t>(road.From)][static_cast<std::size_t>(road.To)] = road.Length;
    return matrix;
}

TIntMatrix CompleteMatrix(int Cities, int Length)
{
    TIntMatrix matrix(static_cast<std::size_t>(Cities), TIntArray(static_cast<std::size_t>(Cities), Length));
    for (std::size_t city = 0; city < matrix.size(); ++city)
        matrix[city][city] = 0;
    return matrix;
}

std::vector<TRoad> RandomRoads(QRandomGenerator& Random, int Cities, const TRandomTable& Table)
{
    std::vector<TRoad> roads;
    for (int from = 0; from < Cities; ++from) {
        for (int to = Table.Symmetric ? from + 1 : 0; to < Cities; ++to) {
            if (from == to || static_cast<int>(Random.bounded(100)) >= Table.Density)
                continue;
            const TRoad road{from, to, 1 + static_cast<int>(Random.bounded(Table.MaxLength))};
            roads.push_back(road);
            if (Table.Symmetric)
                roads.push_back({to, from, road.Length});
        }
    }
    return roads;
}

const std::vector<TTieCase>& TieCases()
{
    static const std::vector<TTieCase> cases = [] {
        const std::vector<TRoad> chain = BothWays({{0, 1, 50}, {1, 2, 30}, {0, 2, 80}, {2, 3, 10}});
        const std::vector<TRoad> detour = BothWays({{0, 2, 80}, {2, 1, 30}, {0, 1, 110}, {1, 3, 5}});
        const std::vector<TRoad> shortcut = BothWays({{0, 3, 100}, {0, 1, 10}, {1, 3, 20}});
        return std::vector<TTieCase>{
            // More stops win a tie when the next city has the smaller number.
            {"MoreStopsWinThroughSmallerCity", chain, 2, {2, 1, 0}},
            {"MoreStopsWinFurtherOn", chain, 3, {3, 2, 1, 0}},
            // The direct road wins a tie when its city has the smaller number.
            {"DirectRoadWinsThroughSmallerCity", detour, 1, {1, 0}},
            {"DirectRoadWinsFurtherOn", detour, 3, {3, 1, 0}},
            // A cheaper route with more stops beats the direct road.
            {"CheaperDetourBeatsDirectRoad", shortcut, 3, {3, 1, 0}},
            // One-way roads, 0 1 2 against 0 2: the longer route goes on with the smaller city.
            {"LongerOneWayRouteThroughSmallerCity", {{0, 1, 1}, {1, 2, 1}, {0, 2, 2}}, 2, {2, 1, 0}},
            // 0 1 against 0 2 1: the direct road goes on with the smaller city.
            {"DirectOneWayRoadToSmallerCity", {{0, 2, 1}, {2, 1, 1}, {0, 1, 2}}, 1, {1, 0}},
            // 0 1 3 against 0 2 3: the routes part right after the start.
            {"RoutesPartAfterTheStart", {{0, 2, 1}, {0, 1, 1}, {2, 3, 1}, {1, 3, 1}}, 3, {3, 1, 0}},
            // 0 1 2 4 against 0 1 3 4: the routes part after a common city.
            {"RoutesPartFurtherOn", {{0, 1, 1}, {1, 3, 1}, {1, 2, 1}, {3, 4, 1}, {2, 4, 1}}, 4, {4, 2, 1, 0}},
        };
    }();
    return cases;
}

void PrintTo(const TRoad& Road, std::ostream* Out)
{
    *Out << Road.From << " to " << Road.To << ": " << Road.Length;
}

void PrintTo(const TTieCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

// The cheapest route to every city by trying every route that visits no city
// twice; among equal totals the smallest sequence of city numbers wins.
QStringList BruteForceReport(const QStringList& Names, const TIntMatrix& Roads, int Start)
{
    const int n = static_cast<int>(Names.size());
    struct TBest {
        int Total;
        std::vector<int> Cities;
    };
    std::vector<std::optional<TBest>> best(static_cast<std::size_t>(n));
    std::vector<int> path{Start};
    std::vector<bool> visited(static_cast<std::size_t>(n));
    visited[static_cast<std::size_t>(Start)] = true;
    auto visit = [&](auto&& self, int total) -> void {
        const int here = path.back();
        for (int next = 0; next < n; ++next) {
            const int length = Roads[static_cast<std::size_t>(here)][static_cast<std::size_t>(next)];
            if (length <= 0 || visited[static_cast<std::size_t>(next)])
                continue;
            path.push_back(next);
            visited[static_cast<std::size_t>(next)] = true;
            std::optional<TBest>& known = best[static_cast<std::size_t>(next)];
            const int reached = total + length;
            if (!known || reached < known->Total || (reached == known->Total && path < known->Cities))
                known = TBest{reached, path};
            self(self, reached);
            visited[static_cast<std::size_t>(next)] = false;
            path.pop_back();
        }
    };
    visit(visit, 0);

    QStringList lines;
    for (int target = 0; target < n; ++target) {
        if (target == Start)
            continue;
        const std::optional<TBest>& found = best[static_cast<std::size_t>(target)];
        if (!found) {
            lines << Names[Start] + " => " + Names[target] + " - не найден путь";
            continue;
        }
        QStringList stops;
        for (int city : found->Cities)
            stops << Names[city];
        lines << stops.join(" => ") + " = " + QString::number(found->Total);
    }
    return lines;
}
