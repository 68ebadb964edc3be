// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "BinaryTrees.h"

#include <QRandomGenerator>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// A road of the distance table: from city From to city To.
struct TRoad {
    int From;
    int To;
    int Length;
    bool operator==(const TRoad&) const = default;
};

void PrintTo(const TRoad& Road, std::ostream* Out);

// Both directions of each road.
std::vector<TRoad> BothWays(const std::vector<TRoad>& Roads);

// The road matrix of Cities cities that holds just Roads.
TIntMatrix RoadMatrix(int Cities, const std::vector<TRoad>& Roads);

// A road of Length from every city to every other.
TIntMatrix CompleteMatrix(int Cities, int Length);

// Random roads between Cities cities: each road there with a chance of
// Density percent, 1 to MaxLength long (keep it small for frequent ties);
// a symmetric table has each road both ways.
struct TRandomTable {
    int Density;
    int MaxLength;
    bool Symmetric;
};
std::vector<TRoad> RandomRoads(QRandomGenerator& Random, int Cities, const TRandomTable& Table);

// The report of the cheapest routes from Start to every other city of Names,
// found by trying every route that visits no city twice: an answer worked
// out apart from both ways the program finds routes.
QStringList BruteForceReport(const QStringList& Names, const TIntMatrix& Roads, int Start);

// A table where two routes to Target cost the same, and the route that wins
// the tie, target first. Both ways of finding routes keep the same rule.
struct TTieCase {
    const char* Name;
    std::vector<TRoad> Roads;
    int Target;
    TIntArray Expected;
};

// Enough cities for every road of every tie case.
constexpr int TieCaseCities = 5;

const std::vector<TTieCase>& TieCases();

void PrintTo(const TTieCase& Case, std::ostream* Out);

// Names each case of a parameterised test by its Name field.
template <class TCase>
std::string CaseName(const testing::TestParamInfo<TCase>& Info)
{
    return Info.param.Name;
}
