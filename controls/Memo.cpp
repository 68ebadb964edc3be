// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Memo.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

TMemo::TMemo(TContainer& Parent) : TControl(Parent), lines_(*this)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next control rather than typing a tab.
    setTabChangesFocus(true);
}

int TMemo::TMemoLines::Count() const
{
    Flush();
    // The block after the last line break is not a line unless it has text.
    const QTextDocument* document = memo_.document();
    const int blocks = document->blockCount();
    return document->lastBlock().text().isEmpty() ? blocks - 1 : blocks;
}

QString TMemo::TMemoLines::Strings(int Index) const
{
    Flush();
    CheckIndex(Index);
    return memo_.document()->findBlockByNumber(Index).text();
}

void TMemo::TMemoLines::Add(const QString& S)
{
    pending_.append(S);
    if (updates_ == 0)
        Flush();
}

void TMemo::TMemoLines::BeginUpdate()
{
    ++updates_;
}

void TMemo::TMemoLines::EndUpdate()
{
    if (--updates_ == 0)
        Flush();
}

void TMemo::TMemoLines::Flush() const
{
    if (pending_.isEmpty())
        return;
    QTextDocument* document = memo_.document();
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    if (!cursor.block().text().isEmpty())
        cursor.insertBlock();
    cursor.insertText(pending_.join(u'\n') + u'\n');
    document->setUndoRedoEnabled(true);
    pending_.clear();
}

void TMemo::TMemoLines::Delete(int Index)
{
    Flush();
    CheckIndex(Index);
    const QTextDocument* document = memo_.document();
    const QTextBlock block = document->findBlockByNumber(Index);
    QTextCursor cursor(block);
    // A last line without a line break ends at the end of the document.
    const int end = std::min(block.position() + block.length(), document->characterCount() - 1);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

void TMemo::TMemoLines::Clear()
{
    pending_.clear();
    memo_.clear();
}
