// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StringGrid.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <qdrawutil.h>

#include <algorithm>
#include <vector>

namespace {

[[noreturn]] void Refuse(const char* Message)
{
    throw EInvalidGridOperation(Message);
}

// A cell of the band, alike under every style: the button face with a
// raised edge, its text at the left.
void PaintBandCell(QPainter& Painter, const QRect& Rect, const QString& Text, const QWidget& Owner)
{
    const QPalette& colors = Owner.palette();
    Painter.save();
    Painter.fillRect(Rect, colors.color(QPalette::Button));
    qDrawShadePanel(&Painter, Rect, colors, false, 1);
    const int margin = Owner.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &Owner);
    Painter.setPen(colors.color(QPalette::ButtonText));
    Painter.drawText(Rect.adjusted(margin, 0, -margin, 0), Qt::AlignLeft | Qt::AlignVCenter, Text);
    Painter.restore();
}

// The header band: row 0 as the horizontal header, column 0 as the vertical
// one, each exactly one cell deep whatever its texts.
class TBandHeader final : public QHeaderView {
public:
    TBandHeader(Qt::Orientation Orientation, QWidget* Parent) : QHeaderView(Orientation, Parent)
    {
        setSectionResizeMode(QHeaderView::Fixed);
        setSectionsClickable(false);
        setSectionsMovable(false);
        setHighlightSections(false);
        setMinimumSectionSize(1);
        setDefaultSectionSize(Orientation == Qt::Horizontal ? TStringGrid::DefaultColWidth
                                                            : TStringGrid::DefaultRowHeight);
    }

    QSize sizeHint() const override
    {
        return orientation() == Qt::Horizontal ? QSize(length(), TStringGrid::DefaultRowHeight)
                                               : QSize(TStringGrid::DefaultColWidth, length());
    }

protected:
    void paintSection(QPainter* Painter, const QRect& Rect, int LogicalIndex) const override
    {
        if (Rect.isValid())
            PaintBandCell(*Painter, Rect, model()->headerData(LogicalIndex, orientation()).toString(), *this);
    }

    // Only the cells of the band are in the button-face colour; beyond the
    // last one the table's own background shows.
    void paintEvent(QPaintEvent* Event) override
    {
        QHeaderView::paintEvent(Event);
        const int end = count() > 0 ? sectionViewportPosition(count() - 1) + sectionSize(count() - 1) : 0;
        QRect beyond = viewport()->rect();
        if (orientation() == Qt::Horizontal)
            beyond.setLeft(end);
        else
            beyond.setTop(end);
        QPainter(viewport()).fillRect(beyond, palette().color(QPalette::Base));
    }
};

} // namespace

// The cells of a grid, stored column by column in one array without an item
// object per cell. Each column has room for more rows than the grid has, so
// that adding or removing a row or a column seldom moves the cells; cells
// outside the grid are always empty. The view sees the ordinary cells as its
// items and the band as its headers. Changes of single cells are reported
// once, when control returns to the message loop, so that a command writing
// a million cells sends one notification rather than a million.
class TStringGridModel final : public QAbstractTableModel {
public:
    int ColCount() const { return cols_; }
    int RowCount() const { return rows_; }
    int FixedCols() const { return fixedCols_; }
    int FixedRows() const { return fixedRows_; }

    bool Contains(int Col, int Row) const { return Col >= 0 && Col < cols_ && Row >= 0 && Row < rows_; }
    const QString& Cell(int Col, int Row) const { return cells_[Offset(Col, Row)]; }

    void SetCell(int Col, int Row, const QString& Text)
    {
        cells_[Offset(Col, Row)] = Text;
        MarkChanged(Col, Row);
    }

    void Resize(int Cols, int Rows)
    {
        // Memory running out stops the resize here, with the grid as it was
        // and the view told of nothing; within the reset the grid allocates
        // nothing.
        MakeRoomFor(Cols, Rows);
        beginResetModel();
        // Rows that leave the grid are emptied; columns that leave it go.
        for (int col = 0; col < std::min(Cols, cols_); ++col)
            for (int row = Rows; row < rows_; ++row)
                cells_[Offset(col, row)] = QString();
        cells_.resize(std::size_t(Cols) * rowsPerColumn_);
        cols_ = Cols;
        rows_ = Rows;
        fixedCols_ = std::min(fixedCols_, Cols - 1);
        fixedRows_ = std::min(fixedRows_, Rows - 1);
        changed_ = {};
        endResetModel();
    }

    void SetFixed(int FixedColCount, int FixedRowCount)
    {
        beginResetModel();
        fixedCols_ = FixedColCount;
        fixedRows_ = FixedRowCount;
        changed_ = {};
        endResetModel();
    }

    int rowCount(const QModelIndex& Parent) const override
    {
        return Parent.isValid() ? 0 : rows_ - fixedRows_;
    }

    int columnCount(const QModelIndex& Parent) const override
    {
        return Parent.isValid() ? 0 : cols_ - fixedCols_;
    }

    QVariant data(const QModelIndex& Index, int Role) const override
    {
        if (Role != Qt::DisplayRole || !Index.isValid())
            return {};
        return Cell(Index.column() + fixedCols_, Index.row() + fixedRows_);
    }

    QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override
    {
        if (Role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(Section, Orientation, Role);
        if (Orientation == Qt::Horizontal && fixedRows_ > 0 && Section + fixedCols_ < cols_)
            return Cell(Section + fixedCols_, 0);
        if (Orientation == Qt::Vertical && fixedCols_ > 0 && Section + fixedRows_ < rows_)
            return Cell(0, Section + fixedRows_);
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& Index) const override
    {
        return Index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

private:
    // The bounding box of the cells changed since the last notification.
    struct TChangedArea {
        int Left = 0, Top = 0, Right = -1, Bottom = -1;
        bool IsEmpty() const { return Right < Left; }
    };

    std::size_t Offset(int Col, int Row) const
    {
        return std::size_t(Col) * rowsPerColumn_ + std::size_t(Row);
    }

    // Allocates what Cols x Rows cells need, changing no cell.
    void MakeRoomFor(int Cols, int Rows)
    {
        if (std::size_t(Rows) > rowsPerColumn_)
            MakeRoomForRows(std::size_t(Rows) + std::size_t(Rows) / 4);
        const std::size_t cells = std::size_t(Cols) * rowsPerColumn_;
        if (cells > cells_.capacity())
            cells_.reserve(cells + cells / 4);
    }

    void MakeRoomForRows(std::size_t RowsPerColumn)
    {
        std::vector<QString> moved(std::size_t(cols_) * RowsPerColumn);
        for (int col = 0; col < cols_; ++col)
            for (int row = 0; row < rows_; ++row)
                moved[std::size_t(col) * RowsPerColumn + std::size_t(row)] = std::move(cells_[Offset(col, row)]);
        cells_.swap(moved);
        rowsPerColumn_ = RowsPerColumn;
    }

    void MarkChanged(int Col, int Row)
    {
        if (changed_.IsEmpty()) {
            changed_ = {Col, Row, Col, Row};
            QMetaObject::invokeMethod(this, [this] { NotifyChanges(); }, Qt::QueuedConnection);
            return;
        }
        changed_.Left = std::min(changed_.Left, Col);
        changed_.Top = std::min(changed_.Top, Row);
        changed_.Right = std::max(changed_.Right, Col);
        changed_.Bottom = std::max(changed_.Bottom, Row);
    }

    void NotifyChanges()
    {
        const TChangedArea area = std::exchange(changed_, {});
        if (area.IsEmpty())
            return;
        const int left = std::max(area.Left, fixedCols_) - fixedCols_;
        const int top = std::max(area.Top, fixedRows_) - fixedRows_;
        const int right = area.Right - fixedCols_;
        const int bottom = area.Bottom - fixedRows_;
        if (left <= right && top <= bottom)
            emit dataChanged(index(top, left), index(bottom, right), {Qt::DisplayRole});
        if (fixedRows_ > 0 && area.Top == 0 && left <= right)
            emit headerDataChanged(Qt::Horizontal, left, right);
        if (fixedCols_ > 0 && area.Left == 0 && top <= bottom)
            emit headerDataChanged(Qt::Vertical, top, bottom);
    }

    int cols_ = 5;
    int rows_ = 5;
    int fixedCols_ = 1;
    int fixedRows_ = 1;
    std::size_t rowsPerColumn_ = 5;
    std::vector<QString> cells_ = std::vector<QString>(25);
    TChangedArea changed_;
};

TStringGrid::TStringGrid(TContainer& Parent)
    : TControl(Parent), model_(std::make_unique<TStringGridModel>())
{
    // The view takes over the headers it is given.
    setHorizontalHeader(new TBandHeader(Qt::Horizontal, this));
    setVerticalHeader(new TBandHeader(Qt::Vertical, this));
    setModel(model_.get());
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setCornerButtonEnabled(false);
    // Cell (0, 0) is the view's corner button, drawn by the style unless
    // the grid paints it as part of the band.
    corner_ = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    corner_->installEventFilter(this);
    // Tab leaves the table instead of moving between its cells.
    setTabKeyNavigation(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ShowBand();
}

TStringGrid::~TStringGrid() = default;

int TStringGrid::ColCount() const
{
    return model_->ColCount();
}

int TStringGrid::RowCount() const
{
    return model_->RowCount();
}

int TStringGrid::FixedCols() const
{
    return model_->FixedCols();
}

int TStringGrid::FixedRows() const
{
    return model_->FixedRows();
}

void TStringGrid::SetColCount(int Count)
{
    Count = std::max(Count, 1);
    if (Count != ColCount()) {
        model_->Resize(Count, RowCount());
        ShowBand();
    }
}

void TStringGrid::SetRowCount(int Count)
{
    Count = std::max(Count, 1);
    if (Count != RowCount()) {
        model_->Resize(ColCount(), Count);
        ShowBand();
    }
}

void TStringGrid::SetFixedCols(int Count)
{
    if (Count >= ColCount())
        Refuse("Fixed column count must be less than column count");
    if (Count < 0 || Count > 1)
        Refuse("Grid index out of range");
    if (Count != FixedCols()) {
        model_->SetFixed(Count, FixedRows());
        ShowBand();
    }
}

void TStringGrid::SetFixedRows(int Count)
{
    if (Count >= RowCount())
        Refuse("Fixed row count must be less than row count");
    if (Count < 0 || Count > 1)
        Refuse("Grid index out of range");
    if (Count != FixedRows()) {
        model_->SetFixed(FixedCols(), Count);
        ShowBand();
    }
}

const QString& TStringGrid::Cells(int ACol, int ARow) const
{
    if (!model_->Contains(ACol, ARow))
        Refuse("Grid index out of range");
    return model_->Cell(ACol, ARow);
}

void TStringGrid::SetCells(int ACol, int ARow, const QString& Text)
{
    if (!model_->Contains(ACol, ARow))
        Refuse("Grid index out of range");
    model_->SetCell(ACol, ARow, Text);
    if (ACol == 0 && ARow == 0)
        corner_->update();
}

bool TStringGrid::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == corner_ && Event->type() == QEvent::Paint) {
        // In the band's colours: the corner button itself is disabled.
        QPainter painter(corner_);
        PaintBandCell(painter, corner_->rect(), Cells(0, 0), *horizontalHeader());
        return true;
    }
    return TControl::eventFilter(Watched, Event);
}

void TStringGrid::ShowBand()
{
    horizontalHeader()->setVisible(FixedRows() > 0);
    verticalHeader()->setVisible(FixedCols() > 0);
}
