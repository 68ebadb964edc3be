// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>

// An editable list of lines, as the entries of a list box or the lines of a memo.
class TStrings {
public:
    virtual int Count() const = 0;
    virtual QString Strings(int Index) const = 0;
    virtual void Add(const QString& S) = 0;
    virtual void Delete(int Index) = 0;
    virtual void Clear() = 0;

    // Between BeginUpdate and the matching EndUpdate, additions may be
    // collected and reach the control together, at EndUpdate.
    virtual void BeginUpdate() {}
    virtual void EndUpdate() {}

protected:
    ~TStrings() = default;

    void CheckIndex(int Index) const
    {
        if (Index < 0 || Index >= Count())
            throw std::out_of_range("List index out of bounds (" + std::to_string(Index) + ")");
    }
};

// Holds a TStrings in update from its construction to its destruction.
class TStringsUpdate {
public:
    explicit TStringsUpdate(TStrings& Strings) : strings_(Strings) { strings_.BeginUpdate(); }
    ~TStringsUpdate() { strings_.EndUpdate(); }
    TStringsUpdate(const TStringsUpdate&) = delete;
    TStringsUpdate& operator=(const TStringsUpdate&) = delete;

private:
    TStrings& strings_;
};

// Lines kept in memory, outside any control.
class TStringList final : public TStrings {
public:
    int Count() const override { return static_cast<int>(lines_.size()); }
    QString Strings(int Index) const override
    {
        CheckIndex(Index);
        return lines_[Index];
    }
    void Add(const QString& S) override { lines_.append(S); }
    void Delete(int Index) override
    {
        CheckIndex(Index);
        lines_.removeAt(Index);
    }
    void Clear() override { lines_.clear(); }

    const QStringList& Lines() const { return lines_; }

private:
    QStringList lines_;
};
