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
