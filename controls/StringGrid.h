// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Controls.h"

#include <QTableView>

#include <memory>
#include <stdexcept>

// A refusal of the grid, such as a header band as wide as the grid itself.
class EInvalidGridOperation : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TStringGridModel;

// A table of texts. Cell (c, r) is column c, row r, both from 0. Row 0 and
// column 0 can form a fixed header band that stays in place while the table
// scrolls, cannot be selected and is drawn in the button-face colour. The
// user can select a range of ordinary cells but can neither type into the
// table nor resize or move its columns and rows.
class TStringGrid : public TControl<QTableView> {
    Q_OBJECT

public:
    static constexpr int DefaultColWidth = 64;
    static constexpr int DefaultRowHeight = 24;

    explicit TStringGrid(TContainer& Parent);
    ~TStringGrid() override;

    int ColCount() const;
    // A count not above FixedCols first lowers FixedCols to Count - 1.
    void SetColCount(int Count);
    int RowCount() const;
    void SetRowCount(int Count);

    int FixedCols() const;
    // 0 or 1, and less than ColCount.
    void SetFixedCols(int Count);
    int FixedRows() const;
    void SetFixedRows(int Count);

    // The reference stays valid until the grid is next changed.
    const QString& Cells(int ACol, int ARow) const;
    void SetCells(int ACol, int ARow, const QString& Text);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void ShowBand();

    std::unique_ptr<TStringGridModel> model_;
    // The view's own corner above the band's first column, which it owns.
    QWidget* corner_;
};
