#include "Graf.h"

#include "Conversions.h"
#include "MessageBox.h"
#include "Random.h"
#include "ShortestRoutes.h"

#include <algorithm>
#include <limits>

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

TBitBtn* CreateButton(TPanel& Parent, const QString& Name, const QString& Caption,
                      const QString& Glyph, int NumGlyphs, TNotifyEvent Handler)
{
    TBitBtn* button = Create<TBitBtn>(Parent);
    button->SetName(Name);
    button->SetCaption(Caption);
    button->SetGlyph(Glyph, NumGlyphs);
    button->OnClick = std::move(Handler);
    return button;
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

namespace {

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

} // namespace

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
    SGValues = Create<TStringGrid>(*this);
    SGValues->SetName(u"SGValues"_s);
    SGValues->SetBounds(0, 64, 505, 257);
    SGValues->SetAccessibleName(u"Массив расстояний"_s);

    Panel1 = Create<TPanel>(*this);
    Panel1->SetName(u"Panel1"_s);
    Panel1->SetBounds(0, 0, 505, 49);
    Panel1->SetBorderStyle(TBorderStyle::Single);
    BFillGrid = CreateButton(*Panel1, u"BFillGrid"_s, u"Заполнить массив"_s, u":/glyphs/add.xpm"_s, 2,
                             std::bind_front(&TMainForm::BFillGridClick, this));
    BFillGrid->SetBounds(0, 8, 129, 25);
    BClear = CreateButton(*Panel1, u"BClear"_s, u"Очистить массив"_s, u":/glyphs/delete.xpm"_s, 1,
                          std::bind_front(&TMainForm::BClearClick, this));
    BClear->SetBounds(272, 8, 121, 25);
    BCalculate = CreateButton(*Panel1, u"BCalculate"_s, u"Расчитать путь"_s, u":/glyphs/calculate.xpm"_s, 1,
                              std::bind_front(&TMainForm::BCalculateClick, this));
    BCalculate->SetBounds(392, 8, 105, 25);
    BRandomValues = CreateButton(*Panel1, u"BRandomValues"_s, u"Случайные значения"_s, u":/glyphs/random.xpm"_s, 1,
                                 std::bind_front(&TMainForm::BRandomValuesClick, this));
    BRandomValues->SetBounds(128, 8, 145, 25);

    Panel2 = Create<TPanel>(*this);
    Panel2->SetName(u"Panel2"_s);
    Panel2->SetBounds(512, 0, 241, 441);
    Panel2->SetBevelInner(TBevelCut::Lowered);
    Label3 = Create<TLabel>(*Panel2);
    Label3->SetName(u"Label3"_s);
    Label3->SetBounds(16, 72, 92, 15);
    Label3->SetCaption(u"Список городов:"_s);
    BCityAdd = CreateButton(*Panel2, u"BCityAdd"_s, u"Добавить"_s, u":/glyphs/add.xpm"_s, 2,
                            std::bind_front(&TMainForm::BCityAddClick, this));
    BCityAdd->SetBounds(8, 8, 81, 25);
    BCityDel = CreateButton(*Panel2, u"BCityDel"_s, u"Удалить"_s, u":/glyphs/delete.xpm"_s, 1,
                            std::bind_front(&TMainForm::BCityDelClick, this));
    BCityDel->SetBounds(88, 8, 73, 25);
    ENewCityName = Create<TEdit>(*Panel2);
    ENewCityName->SetName(u"ENewCityName"_s);
    ENewCityName->SetBounds(4, 40, 233, 23);
    ENewCityName->SetAccessibleName(u"Название нового города"_s);
    LBCities = Create<TListBox>(*Panel2);
    LBCities->SetName(u"LBCities"_s);
    LBCities->SetBounds(3, 96, 233, 337);
    LBCities->SetAccessibleName(u"Список городов"_s);
    BCityClear = CreateButton(*Panel2, u"BCityClear"_s, u"Очистить"_s, u":/glyphs/clear.xpm"_s, 1,
                              std::bind_front(&TMainForm::BCityClearClick, this));
    BCityClear->SetBounds(160, 8, 81, 25);

    MInfo = Create<TMemo>(*this);
    MInfo->SetName(u"MInfo"_s);
    MInfo->SetBounds(0, 336, 505, 105);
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
    BClear->Click();
    const std::int32_t n = LBCities->Items().Count();
    for (std::int32_t col = 1; col < n; ++col) {
        for (std::int32_t row = col + 1; row <= n; ++row) {
            if (Random(100) < 10) {
                const QString length = IntToStr(Random(200) + 20);
                SGValues->SetCells(col, row, length);
                SGValues->SetCells(row, col, length);
            }
        }
    }
}
