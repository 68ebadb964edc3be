// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Controls.h"
#include "Strings.h"

#include <QPlainTextEdit>

// Editable multi-line text that wraps at its width and has no scroll bars.
// Its lines end with a line break each, so an empty memo has no lines. Lines
// the program writes cannot be undone by the user.
class TMemo : public TControl<QPlainTextEdit> {
    Q_OBJECT

public:
    explicit TMemo(TContainer& Parent);

    TStrings& Lines() { return lines_; }
    const TStrings& Lines() const { return lines_; }

private:
    class TMemoLines final : public TStrings {
    public:
        explicit TMemoLines(TMemo& Memo) : memo_(Memo) {}
        int Count() const override;
        QString Strings(int Index) const override;
        void Add(const QString& S) override;
        void Delete(int Index) override;
        void Clear() override;
        void BeginUpdate() override;
        void EndUpdate() override;

    private:
        // Writes the lines added during an update into the document at once:
        // one edit instead of one per line.
        void Flush() const;

        TMemo& memo_;
        int updates_ = 0;
        mutable QStringList pending_;
    };

    TMemoLines lines_;
};
