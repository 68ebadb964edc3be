// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ListBox.h"

#include <QStringListModel>
#include <QStyledItemDelegate>

// Every entry is one line of the list's font high, without the style's
// padding: 15 pixels in the window's font, more in a taller one.
class TListBox::TItemDelegate final : public QStyledItemDelegate {
public:
    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
        return {QStyledItemDelegate::sizeHint(Option, Index).width(), Option.fontMetrics.height()};
    }
};

TListBox::TListBox(TContainer& Parent)
    : TControl(Parent),
      model_(std::make_unique<QStringListModel>()),
      delegate_(std::make_unique<TItemDelegate>()),
      items_(*this)
{
    setModel(model_.get());
    setItemDelegate(delegate_.get());
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

TListBox::~TListBox() = default;

int TListBox::ItemIndex() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void TListBox::SetItemIndex(int Index)
{
    // An index outside the list selects nothing, as -1 does.
    if (Index < 0 || Index >= items_.Count()) {
        selectionModel()->clearSelection();
        return;
    }
    selectionModel()->setCurrentIndex(model_->index(Index), QItemSelectionModel::ClearAndSelect);
}

int TListBox::TListBoxItems::Count() const
{
    return list_.model_->rowCount();
}

QString TListBox::TListBoxItems::Strings(int Index) const
{
    CheckIndex(Index);
    return list_.model_->data(list_.model_->index(Index)).toString();
}

void TListBox::TListBoxItems::Add(const QString& S)
{
    QStringListModel& model = *list_.model_;
    const int row = model.rowCount();
    model.insertRows(row, 1);
    model.setData(model.index(row), S);
}

void TListBox::TListBoxItems::Delete(int Index)
{
    CheckIndex(Index);
    // The view would move the selection to a neighbour; the list leaves
    // nothing selected instead.
    const bool wasSelected = list_.ItemIndex() == Index;
    list_.model_->removeRows(Index, 1);
    if (wasSelected)
        list_.SetItemIndex(-1);
}

void TListBox::TListBoxItems::Clear()
{
    list_.model_->setStringList({});
}
