// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Application.h"
#include "IconSizes.h"
#include "MainFormFixture.h"
#include "Messages.h"
#include "ModalDialogs.h"
#include "Random.h"
#include "TabOrder.h"
#include "TimeLimits.h"
#include "WindowFont.h"
#include "WindowLayout.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QFileInfo>
#include <QFontInfo>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <utility>

#include <gtest/gtest.h>

namespace {

// Checks the main window as a user or a screen reader meets it: its state after start-up, the
// controls' places, captions, fonts and tab order, keyboard and mouse input, accessibility,
// scrolling, and the icon and resources built into the program. The fixture's form has not been
// through the start-up sequence, so a test that needs the four cities calls FormCreate itself,
// while the start-up test has the application create the form. Tests that depend on focus, mouse
// clicks or visible scroll bars call Show first.
const QStringList StartupTable = {"|Город 0|Город 1|Город 2|Город 3", "Город 0||26||", "Город 1|26|||",
                                  "Город 2||||", "Город 3||||"};

// The test program must have created a TApplication before this is called: the cast gives null for
// an application object of another type, and the result is dereferenced at once.
TApplication& Application()
{
    return *qobject_cast<TApplication*>(QCoreApplication::instance());
}

class MainWindowTest : public MainFormTest {
protected:
    // Waits until the window system has exposed the window, as show() alone may return earlier. It
    // returns void because ASSERT_TRUE needs that, and a failed wait leaves this function, not the
    // test that called it.
    void Show()
    {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
};

// What the window shows once the application has created it, as at the
// program's start, and whether it is shown yet.
struct TStartupState {
    TWindowState Window;
    // Read as soon as the form is created, before anything could show it.
    bool Visible;
};

// Sets the generator back to its starting state before the form is created, because the start-up
// sequence fills the table at random: in that order each call sees what a newly started program
// would. The state is returned by value, so two starts can be compared.
TStartupState StartProgram()
{
    RandomGenerator() = TRandomGenerator();
    TMainForm& form = Application().CreateForm<TMainForm>();
    return {StateOf(form), form.isVisible()};
}

TEST(Startup, OpensWithFourCitiesOneRoadAndTheFirstReport)
{
    // In place before the form is created, so that a message box during start-up would be recorded
    // and fail the check below.
    TMessageBoxAnswerer answerer;
    const TStartupState first = StartProgram();
    EXPECT_EQ(first.Window.Cities, (QStringList{"Город 0", "Город 1", "Город 2", "Город 3"}));
    EXPECT_EQ(first.Window.Selected, 0);
    EXPECT_EQ(first.Window.Edit, QString());
    // One string for each row, cells parted by bars, with the empty corner first. "Город 0||26||"
    // is the band's name, the empty cell of the city with itself, 26 to "Город 1" and two pairs
    // without a road. The same 26 stands in the next row, as a road runs both ways.
    EXPECT_EQ(first.Window.Table, StartupTable);
    EXPECT_EQ(first.Window.Report, AsQStrings(StartupReport));
    EXPECT_FALSE(first.Visible) << "shown only after the start-up sequence";
    EXPECT_TRUE(answerer.Seen().empty());

    const TStartupState second = StartProgram();
    // Without the generator's reset the second start would go on to the second fill of four
    // cities, which has other roads.
    EXPECT_EQ(second.Window, first.Window);
}

// Where a control shows in the window's client area, whatever holds it.
QRect PlaceInWindow(TMainForm& Form, const QWidget* Control)
{
    // Maps the control's corner up through its parents, so a control inside a panel gets window
    // coordinates and not the panel's. The client area must be among the control's ancestors.
    return {Control->mapTo(Form.ClientArea(), QPoint(0, 0)), Control->size()};
}

TEST_F(MainWindowTest, EachControlShowsAtItsPlaceInTheWindow)
{
    for (const auto& [name, place] : Layout) {
        const QWidget* control = form.findChild<QWidget*>(QString::fromStdString(name));
        // Ends the test here, since the next check would dereference the null pointer.
        ASSERT_NE(control, nullptr) << name;
        EXPECT_EQ(PlaceInWindow(form, control), place) << name;
    }
    // The label is held to its corner alone, because its size follows its text and font and is
    // compared with its own size hint.
    EXPECT_EQ(PlaceInWindow(form, form.Label3).topLeft(), QPoint(528, 72));
    EXPECT_EQ(form.Label3->size(), form.Label3->sizeHint()) << "sized to its text";
    EXPECT_EQ(form.Label3->text(), u"Список городов:");
}

TEST_F(MainWindowTest, CaptionsOfTheButtons)
{
    const std::vector<std::pair<TBitBtn*, const char*>> captions = {
        {form.BFillGrid, "Заполнить массив"}, {form.BClear, "Очистить массив"},
        {form.BCalculate, "Расчитать путь"}, {form.BRandomValues, "Случайные значения"},
        {form.BCityAdd, "Добавить"}, {form.BCityDel, "Удалить"}, {form.BCityClear, "Очистить"}};
    for (const auto& [button, caption] : captions) {
        EXPECT_EQ(button->text(), QString::fromUtf8(caption));
        EXPECT_FALSE(button->icon().isNull()) << caption;
    }
    // The icon sizes differ from button to button, and one of them is not square: a single size
    // set for all of the buttons would fail here.
    EXPECT_EQ(form.BFillGrid->iconSize(), QSize(16, 16));
    EXPECT_EQ(form.BClear->iconSize(), QSize(16, 15));
    EXPECT_EQ(form.BCalculate->iconSize(), QSize(12, 12));
    EXPECT_EQ(form.BRandomValues->iconSize(), QSize(18, 19));
    EXPECT_EQ(form.BCityClear->iconSize(), QSize(18, 18));
}

TEST_F(MainWindowTest, WindowSettings)
{
    EXPECT_EQ(form.windowTitle().toStdString(), WindowTitle);
    EXPECT_EQ(form.size(), WindowSize);
    EXPECT_EQ(form.Color(), QColor(192, 220, 192));
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowCloseButtonHint);
    // The report can be edited, although the program itself writes it.
    EXPECT_FALSE(form.MInfo->isReadOnly());
}

TEST_F(MainWindowTest, EveryControlUsesTheMetricStandInForTimesNewRoman)
{
    SKIP_WITHOUT_THE_WINDOWS_FONT();
    for (QWidget* control : form.findChildren<QWidget*>()) {
        // Qt puts helper widgets without a name inside its own controls; the check leaves these
        // out.
        if (control->objectName().isEmpty())
            continue;
        // QFontInfo tells which font was really matched, where control->font() would merely repeat
        // the one asked for. A missing font thus shows up as another family.
        const QFontInfo font(control->font());
        EXPECT_EQ(font.family(), u"Liberation Serif") << control->objectName().toStdString();
        EXPECT_EQ(font.pixelSize(), 13) << control->objectName().toStdString();
    }
}

TEST_F(MainWindowTest, TabVisitsTheControlsInLayoutOrderStartingAtTheTable)
{
    Show();
    // The focus widget that the loop below reads is null until the window is active, so the test
    // waits for that.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // Once round, and back to the first.
    std::vector<std::string> expected, visited;
    for (const TTabStop& stop : TabOrder)
        expected.push_back(stop.Control);
    // The first control once more at the end: with n stops the loop notes n + 1 names, and the
    // last shows that Tab wraps round.
    expected.push_back(TabOrder.front().Control);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Noted before the key is sent, so the first name is the control that has the focus when
        // the window opens.
        visited.push_back(QApplication::focusWidget()->objectName().toStdString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(visited, expected);
}

TEST_F(MainWindowTest, OnlyAPressOfAddAddsACity)
{
    Show();
    form.ENewCityName->setFocus();
    // Typed key by key; QTest's own typing knows only ASCII.
    for (const QChar letter : QStringLiteral("Казань"))
        QTest::sendKeyEvent(QTest::Click, form.ENewCityName, Qt::Key_unknown, QString(letter), Qt::NoModifier);
    // Neither key may press a button from within the edit field: the list stays empty and the
    // typed text stays where it is.
    QTest::keyClick(form.ENewCityName, Qt::Key_Return);
    QTest::keyClick(form.ENewCityName, Qt::Key_Escape);
    EXPECT_TRUE(CityNames().isEmpty());
    EXPECT_EQ(form.ENewCityName->Text(), u"Казань");

    QTest::mouseClick(form.BCityAdd, Qt::LeftButton);
    EXPECT_EQ(CityNames(), QStringList{"Казань"});
    EXPECT_EQ(form.ENewCityName->Text(), QString());

    // The press above emptied the field, so this one finds no name: it brings up the message and
    // adds no second city.
    TMessageBoxAnswerer answerer;
    QTest::mouseClick(form.BCityAdd, Qt::LeftButton);
    EXPECT_EQ(answerer.Texts(), AsQStrings({NoCityName}));
    EXPECT_EQ(CityNames(), QStringList{"Казань"});
}

TEST_F(MainWindowTest, SelectingACityChangesNothingUntilCalculate)
{
    // Runs the start-up sequence on the fixture's form, which otherwise has no cities, and so
    // gives it the four cities, their one road and the first report.
    form.FormCreate(&form);
    Show();
    // The rectangle is in the viewport's coordinates, and the viewport is the widget that takes a
    // list's mouse events, so the clicks go there and not to the list itself.
    const QRect second = form.LBCities->visualRect(form.LBCities->model()->index(1, 0));
    QTest::mouseClick(form.LBCities->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(form.LBCities->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(form.LBCities->ItemIndex(), 1);
    EXPECT_EQ(Report(), AsQStrings(StartupReport));
    EXPECT_EQ(Table(), StartupTable);

    QTest::mouseClick(form.BCalculate, Qt::LeftButton);
    // The road was listed from city 0 before; from city 1 it gives the same 26.
    EXPECT_EQ(Report(), (QStringList{"Город 1 => Город 0 = 26", "Город 1 => Город 2 - не найден путь",
                                     "Город 1 => Город 3 - не найден путь"}));
}

// Qt's word for what each control is, which screen readers on Linux read
// off the accessibility bus.
QAccessible::Role RoleOf(TControlType Type)
{
    // Without a default label the compiler can warn when a control type is added but given no role
    // here. NoRole after the switch serves a value outside the enumeration, and would fail the
    // comparison of roles.
    switch (Type) {
    case TControlType::Table:
        return QAccessible::Table;
    case TControlType::Button:
        return QAccessible::Button;
    case TControlType::Edit:
        return QAccessible::EditableText;
    case TControlType::List:
        return QAccessible::List;
    case TControlType::Label:
        return QAccessible::StaticText;
    }
    return QAccessible::NoRole;
}

TEST_F(MainWindowTest, ControlsAreNamedForScreenReaders)
{
    for (const TAccessibleControl& expected : AccessibleControls()) {
        QWidget* control = form.findChild<QWidget*>(QString::fromStdString(expected.Control));
        ASSERT_NE(control, nullptr) << expected.Control;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(accessible, nullptr) << expected.Control;
        // A screen reader speaks this name, which for a table, a list or an edit field cannot come
        // from a caption of its own.
        EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), expected.AccessibleName) << expected.Control;
        EXPECT_EQ(accessible->role(), RoleOf(expected.Type)) << expected.Control;
    }
}

TEST_F(MainWindowTest, ScreenReadersCanReadTheTableAndItsBand)
{
    form.FormCreate(&form);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(form.SGValues);
    ASSERT_EQ(table->role(), QAccessible::Table);
    QAccessibleTableInterface* cells = table->tableInterface();
    // Null when the accessible object does not offer the table interface; the calls below need it.
    ASSERT_NE(cells, nullptr);
    // The table interface counts the cities' cells alone, 4 by 4. The children counted further
    // down take in the band as well, 5 by 5, which makes 25.
    EXPECT_EQ(cells->rowCount(), 4);
    EXPECT_EQ(cells->columnCount(), 4);
    // Row 0 and column 1 without the band: from "Город 0" to "Город 1".
    EXPECT_EQ(cells->cellAt(0, 1)->text(QAccessible::Name), u"26");

    // Read as a screen reader walks it: the band's row, then a row of the
    // band's column and the distances, five children to a row.
    ASSERT_EQ(table->childCount(), 25);
    // A child's index is its row times 5 plus its column. Child 2 is row 0, column 2, the header
    // of "Город 1"; child 5 is row 1, column 0, the header of "Город 0"; child 7 is row 1, column
    // 2, the distance between the two.
    EXPECT_EQ(table->child(2)->role(), QAccessible::ColumnHeader);
    EXPECT_EQ(table->child(2)->text(QAccessible::Name), u"Город 1");
    EXPECT_EQ(table->child(5)->role(), QAccessible::RowHeader);
    EXPECT_EQ(table->child(5)->text(QAccessible::Name), u"Город 0");
    EXPECT_EQ(table->child(7)->text(QAccessible::Name), u"26");
}

TEST_F(MainWindowTest, ResizingMovesNothingAndASmallWindowScrolls)
{
    Show();
    // Relative to the control's parent, so a resize that stretched or shifted the report would
    // show here.
    const QRect report = form.MInfo->geometry();
    // Both bars as one pair, so that the waits below end only when the two agree with what is
    // expected at the same moment.
    const auto scrollBars = [&] {
        return std::pair(form.horizontalScrollBar()->isVisible(), form.verticalScrollBar()->isVisible());
    };
    // The scroll bars follow a resize a pass or two of the event loop later:
    // shown for a small window, and gone again for a large one.
    form.resize(400, 300);
    EXPECT_TRUE(QTest::qWaitFor([&] { return scrollBars() == std::pair(true, true); }, HangLimit));
    EXPECT_EQ(form.MInfo->geometry(), report);
    form.resize(1000, 700);
    // The larger window comes after the small one on purpose: the bars must have been there for
    // their going to mean anything.
    EXPECT_TRUE(QTest::qWaitFor([&] { return scrollBars() == std::pair(false, false); }, HangLimit));
    EXPECT_EQ(form.MInfo->geometry(), report);
}

TEST(ProgramIcon, HasADrawnImageForEverySizeFrom16To256)
{
    const QIcon icon = TApplication::IconFrom(QStringLiteral(":/icon"));
    QList<int> sides;
    for (const QSize& size : icon.availableSizes()) {
        EXPECT_EQ(size.width(), size.height());
        sides << size.width();
    }
    // Sorted because the order in which the icon lists its sizes is not what is being checked;
    // IconSides runs from the smallest to the largest.
    std::sort(sides.begin(), sides.end());
    EXPECT_EQ(sides, QList<int>(IconSides.begin(), IconSides.end()));

    const QImage smallest = icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    int opaque = 0;
    for (int y = 0; y < smallest.height(); ++y)
        for (int x = 0; x < smallest.width(); ++x)
            opaque += qAlpha(smallest.pixel(x, y)) == 255;
    // More than a quarter of the picture, so at least 65 of its 256 pixels, must be fully opaque.
    // A listed size alone would not show that anything is drawn in it.
    EXPECT_GT(opaque, 16 * 16 / 4) << "the picture is drawn, not left transparent";
}

// Stamped with the build's time, not with the time each file was checked out,
// so that two clones of a commit build the same bytes.
TEST(ProgramResources, CarryTheBuildsTimeStamp)
{
    // Zero stands for a build without a set time, which leaves nothing to compare the files with.
    if (SHORTEST_PATH_SOURCE_DATE_EPOCH == 0)
        GTEST_SKIP() << "the build has no time stamp";
    // One file from the icon and one from the buttons' pictures.
    for (const char* name : {":/icon/16.png", ":/glyphs/add.xpm"}) {
        const QFileInfo file(QString::fromLatin1(name));
        ASSERT_TRUE(file.exists()) << name;
        EXPECT_EQ(file.lastModified().toSecsSinceEpoch(), SHORTEST_PATH_SOURCE_DATE_EPOCH) << name;
    }
}

} // namespace
