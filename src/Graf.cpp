// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Graf.h"

#include "Conversions.h"
#include "MessageBox.h"
#include "Random.h"
#include "ShortestRoutes.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// One line of the report: the route from Start to Target through the cities
// of Route (reversed, Start last) with its total, or the words that there is
// no route when the total is 0.
QString ReportLine(const TStrings& Cities, std::int32_t Start, std::int32_t Target,
                   const TIntArray& Route, std::int32_t Total)
{
    QString line = Cities.Strings(Start);
    for (std::int32_t k = static_cast<std::int32_t>(Route.size()) - 2; k >= 0; --k)
        line += u" => "_s + Cities.Strings(Route[static_cast<std::size_t>(k)]);
    if (Total != 0)
        return line + u" = "_s + IntToStr(Total);
    return line + u" => "_s + Cities.Strings(Target) + u" - не найден путь"_s;
}

// Expands Node, each new child costing ChildCost steps and each level further
// down CostPerLevel more; false as soon as StepsLeft would fall below 0.
bool Expand(const TIntMatrix& Matrix, TBinaryTree& Node, std::int64_t ChildCost, std::int64_t CostPerLevel,
            std::int64_t& StepsLeft)
{
    const TIntArray& roads = Matrix[static_cast<std::size_t>(Node.Value)];
    const std::int32_t n = static_cast<std::int32_t>(Matrix.size());
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t weight = roads[static_cast<std::size_t>(i)];
        if (weight <= 0 || Node.InPath(i))
            continue;
        StepsLeft -= ChildCost;
        if (StepsLeft < 0)
            return false;
        if (!Expand(Matrix, *TBinaryTree::Create(i, weight, Node), ChildCost + CostPerLevel, CostPerLevel, StepsLeft))
            return false;
    }
    return true;
}

// A picture for a button: the file and how many images it holds side by side.
struct TGlyph {
    QString Path;
    int NumGlyphs;
};

const TGlyph AddGlyph{u":/glyphs/add.xpm"_s, 2};
const TGlyph DeleteGlyph{u":/glyphs/delete.xpm"_s, 1};
const TGlyph CalculateGlyph{u":/glyphs/calculate.xpm"_s, 1};
const TGlyph RandomGlyph{u":/glyphs/random.xpm"_s, 1};
const TGlyph ClearGlyph{u":/glyphs/clear.xpm"_s, 1};

// Creates a control of the layout: its name and its place in Parent.
template <class TControlClass>
TControlClass* Place(TContainer& Parent, const QString& Name, int Left, int Top, int Width, int Height)
{
    TControlClass* control = Create<TControlClass>(Parent);
    control->SetName(Name);
    control->SetBounds(Left, Top, Width, Height);
    return control;
}

TBitBtn* PlaceButton(TPanel& Parent, const QString& Name, int Left, int Top, int Width, const QString& Caption,
                     const TGlyph& Glyph, TNotifyEvent Handler)
{
    TBitBtn* button = Place<TBitBtn>(Parent, Name, Left, Top, Width, 25);
    button->SetCaption(Caption);
    button->SetGlyph(Glyph.Path, Glyph.NumGlyphs);
    button->OnClick = std::move(Handler);
    return button;
}

// Roads of random length, the same both ways: each pair of cities gets one
// with a chance of 1 in 10, its length drawn at once.
constexpr std::int32_t ShortestRandomRoad = 20;
constexpr std::int32_t RandomRoadLengths = 200;

// The lengths drawn for a table of Cities cities, by column and row from 1;
// 0 where there is no road.
class TRoadLengths {
public:
    explicit TRoadLengths(std::int32_t Cities)
        : cities_(Cities), lengths_(static_cast<std::size_t>(Cities) * static_cast<std::size_t>(Cities))
    {
    }

    std::int32_t At(std::int32_t Col, std::int32_t Row) const { return lengths_[Offset(Col, Row)]; }

    void Join(std::int32_t Col, std::int32_t Row, std::int32_t Length)
    {
        lengths_[Offset(Col, Row)] = static_cast<std::int16_t>(Length);
        lengths_[Offset(Row, Col)] = static_cast<std::int16_t>(Length);
    }

private:
    std::size_t Offset(std::int32_t Col, std::int32_t Row) const
    {
        return static_cast<std::size_t>(Col - 1) * static_cast<std::size_t>(cities_) + static_cast<std::size_t>(Row - 1);
    }

    std::int32_t cities_;
    std::vector<std::int16_t> lengths_;
};

// Draws every pair in the order the program always has, column by column
// and down each column below the diagonal, so that the same generator
// state gives the same table.
TRoadLengths DrawRoadLengths(std::int32_t Cities)
{
    TRoadLengths lengths(Cities);
    TRandomGenerator& generator = RandomGenerator();
    for (std::int32_t col = 1; col < Cities; ++col)
        for (std::int32_t row = col + 1; row <= Cities; ++row)
            if (generator.Random(100) < 10)
                lengths.Join(col, row, generator.Random(RandomRoadLengths) + ShortestRandomRoad);
    return lengths;
}

} // namespace

void GridToMatrix(const TStringGrid& Table, std::int32_t N, TIntMatrix& Matrix)
{
    Matrix.assign(static_cast<std::size_t>(N), TIntArray(static_cast<std::size_t>(N)));
    for (std::int32_t i = 0; i < N; ++i) {
        TIntArray& row = Matrix[static_cast<std::size_t>(i)];
        for (std::int32_t j = 0; j < N; ++j)
            row[static_cast<std::size_t>(j)] = StrToIntDef(Table.Cells(i + 1, j + 1), 0);
    }
}

void BuildTree(const TIntMatrix& Matrix, TBinaryTree& Node)
{
    std::int64_t unlimited = std::numeric_limits<std::int64_t>::max();
    Expand(Matrix, Node, 0, 0, unlimited);
}

bool BuildTree(const TIntMatrix& Matrix, TBinaryTree& Node, std::int64_t StepBudget)
{
    const std::int64_t targets = std::max<std::int64_t>(static_cast<std::int64_t>(Matrix.size()) - 1, 1);
    std::int64_t depth = 0;
    for (const TBinaryTree* above = Node.Parent; above; above = above->Parent)
        ++depth;
    std::int64_t stepsLeft = StepBudget - (depth + 1) * targets;
    return stepsLeft >= 0 && Expand(Matrix, Node, (depth + 2) * targets, targets, stepsLeft);
}

TRouteMethod WriteRoutes(const TStrings& Cities, const TIntMatrix& Matrix, std::int32_t Start,
                         std::int64_t StepBudget, TStrings& Report)
{
    const std::int32_t n = static_cast<std::int32_t>(Matrix.size());
    const TStringsUpdate update(Report);
    TIntArray route;
    auto root = TBinaryTree::Create(Start, 0);
    if (BuildTree(Matrix, *root, StepBudget)) {
        for (std::int32_t target = 0; target < n; ++target) {
            if (target == Start)
                continue;
            root->FindPath(target, route);
            // The route ends with the start city, where the walk begins.
            const std::int32_t total = root->RouteWeight(route, static_cast<std::int32_t>(route.size()) - 2);
            Report.Add(ReportLine(Cities, Start, target, route, total));
        }
        return TRouteMethod::Tree;
    }

    root.reset();
    const TShortestRoutes routes(Matrix, Start);
    for (std::int32_t target = 0; target < n; ++target) {
        if (target == Start)
            continue;
        routes.FindPath(target, route);
        Report.Add(ReportLine(Cities, Start, target, route, routes.Total(target)));
    }
    return TRouteMethod::Exact;
}

TMainForm::TMainForm()
{
    SetName(u"MainForm"_s);
    SetCaption(u"Поиск кратчайшего пути "_s);
    SetClientSize(754, 441);
    SetPosition(TPosition::ScreenCenter);
    SetBorderIcons({.Minimize = false, .Maximize = false});
    SetColor(QColor(192, 220, 192));
    QFont font(u"Times New Roman"_s);
    font.setPixelSize(13);
    SetFont(font);

    // Created in this order, each parent before its children, which is also
    // the order the Tab key visits them.
    SGValues = Place<TStringGrid>(*this, u"SGValues"_s, 0, 64, 505, 257);
    SGValues->SetAccessibleName(u"Массив расстояний"_s);

    Panel1 = Place<TPanel>(*this, u"Panel1"_s, 0, 0, 505, 49);
    Panel1->SetBorderStyle(TBorderStyle::Single);
    BFillGrid = PlaceButton(*Panel1, u"BFillGrid"_s, 0, 8, 129, u"Заполнить массив"_s, AddGlyph,
                            std::bind_front(&TMainForm::BFillGridClick, this));
    BClear = PlaceButton(*Panel1, u"BClear"_s, 272, 8, 121, u"Очистить массив"_s, DeleteGlyph,
                         std::bind_front(&TMainForm::BClearClick, this));
    BCalculate = PlaceButton(*Panel1, u"BCalculate"_s, 392, 8, 105, u"Расчитать путь"_s, CalculateGlyph,
                             std::bind_front(&TMainForm::BCalculateClick, this));
    BRandomValues = PlaceButton(*Panel1, u"BRandomValues"_s, 128, 8, 145, u"Случайные значения"_s, RandomGlyph,
                                std::bind_front(&TMainForm::BRandomValuesClick, this));

    Panel2 = Place<TPanel>(*this, u"Panel2"_s, 512, 0, 241, 441);
    Panel2->SetBevelInner(TBevelCut::Lowered);
    Label3 = Place<TLabel>(*Panel2, u"Label3"_s, 16, 72, 92, 15);
    Label3->SetCaption(u"Список городов:"_s);
    BCityAdd = PlaceButton(*Panel2, u"BCityAdd"_s, 8, 8, 81, u"Добавить"_s, AddGlyph,
                           std::bind_front(&TMainForm::BCityAddClick, this));
    BCityDel = PlaceButton(*Panel2, u"BCityDel"_s, 88, 8, 73, u"Удалить"_s, DeleteGlyph,
                           std::bind_front(&TMainForm::BCityDelClick, this));
    ENewCityName = Place<TEdit>(*Panel2, u"ENewCityName"_s, 4, 40, 233, 23);
    ENewCityName->SetAccessibleName(u"Название нового города"_s);
    LBCities = Place<TListBox>(*Panel2, u"LBCities"_s, 3, 96, 233, 337);
    LBCities->SetAccessibleName(u"Список городов"_s);
    BCityClear = PlaceButton(*Panel2, u"BCityClear"_s, 160, 8, 81, u"Очистить"_s, ClearGlyph,
                             std::bind_front(&TMainForm::BCityClearClick, this));

    MInfo = Place<TMemo>(*this, u"MInfo"_s, 0, 336, 505, 105);
    MInfo->SetAccessibleName(u"Найденные пути"_s);

    OnCreate = std::bind_front(&TMainForm::FormCreate, this);
}

void TMainForm::FormCreate(TObject*)
{
    for (const QString& name : {u"Город 0"_s, u"Город 1"_s, u"Город 2"_s, u"Город 3"_s}) {
        ENewCityName->SetText(name);
        BCityAdd->Click();
    }
    BRandomValues->Click();
    LBCities->SetItemIndex(0);
    BCalculate->Click();
}

void TMainForm::BFillGridClick(TObject*)
{
    const TStrings& cities = LBCities->Items();
    const std::int32_t n = cities.Count();
    SGValues->SetColCount(n + 1);
    SGValues->SetRowCount(n + 1);
    // With no city the table is a single cell, which leaves no room for a band.
    if (SGValues->ColCount() > 1)
        SGValues->SetFixedCols(1);
    if (SGValues->RowCount() > 1)
        SGValues->SetFixedRows(1);
    for (std::int32_t i = 0; i < n; ++i) {
        const QString name = cities.Strings(i);
        SGValues->SetCells(i + 1, 0, name);
        SGValues->SetCells(0, i + 1, name);
    }
    BClear->Click();
}

void TMainForm::BClearClick(TObject*)
{
    const std::int32_t n = LBCities->Items().Count();
    for (std::int32_t col = 1; col <= n; ++col)
        for (std::int32_t row = 1; row <= n; ++row)
            SGValues->SetCells(col, row, QString());
}

void TMainForm::BCalculateClick(TObject*)
{
    MInfo->Lines().Clear();
    const std::int32_t start = LBCities->ItemIndex();
    if (start == -1) {
        ShowMessage(u"Ошибка: Вы не указали начальный город!"_s);
        return;
    }
    const TStrings& cities = LBCities->Items();
    TIntMatrix matrix;
    GridToMatrix(*SGValues, cities.Count(), matrix);
    WriteRoutes(cities, matrix, start, TreeStepBudget, MInfo->Lines());
}

void TMainForm::BCityAddClick(TObject*)
{
    const QString name = ENewCityName->Text();
    if (name.isEmpty()) {
        ShowMessage(u"Ошибка: Вы не ввели название города!"_s);
        return;
    }
    LBCities->Items().Add(name);
    ENewCityName->SetText(QString());
    BFillGrid->Click();
}

void TMainForm::BCityDelClick(TObject*)
{
    const std::int32_t selected = LBCities->ItemIndex();
    if (selected == -1) {
        ShowMessage(u"Ошибка: Вы не указали какой город нужно удалить!"_s);
        return;
    }
    LBCities->Items().Delete(selected);
    BFillGrid->Click();
}

void TMainForm::BCityClearClick(TObject*)
{
    LBCities->Items().Clear();
    BFillGrid->Click();
}

void TMainForm::BRandomValuesClick(TObject*)
{
    const std::int32_t n = LBCities->Items().Count();
    const TRoadLengths lengths = DrawRoadLengths(n);
    // One pass over the table in the order it keeps its cells, clearing
    // those without a road; each length's text is made once and shared by
    // the cells that hold it.
    std::array<QString, RandomRoadLengths> texts;
    for (std::int32_t col = 1; col <= n; ++col) {
        for (std::int32_t row = 1; row <= n; ++row) {
            const std::int32_t length = lengths.At(col, row);
            if (length == 0) {
                SGValues->SetCells(col, row, QString());
                continue;
            }
            QString& text = texts[static_cast<std::size_t>(length - ShortestRandomRoad)];
            if (text.isNull())
                text = IntToStr(length);
            SGValues->SetCells(col, row, text);
        }
    }
}
