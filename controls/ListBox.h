// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Controls.h"
#include "Strings.h"

#include <QListView>

#include <memory>

class QStringListModel;

// A list of single-line entries in the order they were added, with at most
// one selected entry.
class TListBox : public TControl<QListView> {
    Q_OBJECT

public:
    explicit TListBox(TContainer& Parent);
    ~TListBox() override;

    TStrings& Items() { return items_; }
    const TStrings& Items() const { return items_; }

    // The selected entry, or -1 when none is selected.
    int ItemIndex() const;
    void SetItemIndex(int Index);

private:
    class TListBoxItems final : public TStrings {
    public:
        explicit TListBoxItems(TListBox& List) : list_(List) {}
        int Count() const override;
        QString Strings(int Index) const override;
        void Add(const QString& S) override;
        void Delete(int Index) override;
        void Clear() override;

    private:
        TListBox& list_;
    };

    class TItemDelegate;

    std::unique_ptr<QStringListModel> model_;
    std::unique_ptr<TItemDelegate> delegate_;
    TListBoxItems items_;
};
