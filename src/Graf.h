// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "BinaryTrees.h"

#include "BitBtn.h"
#include "Edit.h"
#include "Form.h"
#include "Label.h"
#include "ListBox.h"
#include "Memo.h"
#include "Panel.h"
#include "StringGrid.h"

// Reads the distance table into an N x N matrix: entry [i][j] is the text of
// cell (i + 1, j + 1), the road from city i to city j. An empty cell, or any
// text that is not a number, reads as 0: no road.
void GridToMatrix(const TStringGrid& Table, std::int32_t N, TIntMatrix& Matrix);

// Expands Node depth first: one child for every road of positive length to a
// city not yet on its route, in increasing order of city number.
void BuildTree(const TIntMatrix& Matrix, TBinaryTree& Node);

// The same expansion, given up as soon as the tree would cost more than
// StepBudget steps to search: then it returns false and the tree is partial.
// Searching a tree costs, for every target, a visit to each node and, for
// each node, a walk down to it from each node above it, so a node at depth d
// (the root at 0) is charged (d + 1) steps for each of the other cities.
bool BuildTree(const TIntMatrix& Matrix, TBinaryTree& Node, std::int64_t StepBudget);

// The most a tree of routes may cost before the calculation turns to the
// exact shortest-path method; within it a calculation takes a few tens of
// milliseconds at most.
inline constexpr std::int64_t TreeStepBudget = 3'000'000;

// How a calculation found its routes.
enum class TRouteMethod { Tree, Exact };

// Adds one line to Report for every city but Start, in increasing order: the
// cheapest route from Start with its total, or the words that there is none.
// Routes come from the tree of routes while it stays within StepBudget, and
// from the exact method, with the same answer, beyond it.
TRouteMethod WriteRoutes(const TStrings& Cities, const TIntMatrix& Matrix, std::int32_t Start,
                         std::int64_t StepBudget, TStrings& Report);

// The program's window. Its controls hold all of the program's state: the
// city list, the distance table, the report and the name of the next city.
class TMainForm : public TForm {
    Q_OBJECT

public:
    TMainForm();

    TStringGrid* SGValues;
    TPanel* Panel1;
    TBitBtn* BFillGrid;
    TBitBtn* BClear;
    TBitBtn* BCalculate;
    TPanel* Panel2;
    TBitBtn* BCityAdd;
    TBitBtn* BCityDel;
    TEdit* ENewCityName;
    TListBox* LBCities;
    TLabel* Label3;
    TMemo* MInfo;
    TBitBtn* BCityClear;
    TBitBtn* BRandomValues;

    // Start-up: four cities, random distances, routes from the first city.
    void FormCreate(TObject* Sender);
    // Rebuilds the table from the city list, then clears the distances.
    void BFillGridClick(TObject* Sender);
    // Empties every distance, leaving the names in the header band.
    void BClearClick(TObject* Sender);
    // Reports the cheapest route from the selected city to every other city.
    void BCalculateClick(TObject* Sender);
    // Appends the name in the edit to the city list.
    void BCityAddClick(TObject* Sender);
    // Deletes the selected city.
    void BCityDelClick(TObject* Sender);
    // Deletes every city.
    void BCityClearClick(TObject* Sender);
    // Joins each pair of cities by a road of random length, with a chance of 1 in 10.
    void BRandomValuesClick(TObject* Sender);
};
