// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ModalDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTest>

// Answers message boxes while the code under test waits inside their modal event loop. The
// answerer's timer keeps firing in that loop, and Poll looks for an active message box, records
// what it shows and passes it to the close action, which the functions here build. A box that
// stays open is ended by force.
TCloseAction PressKey(Qt::Key Key)
{
    return [Key](QMessageBox& Box) { QTest::keyClick(&Box, Key); };
}

TCloseAction ClickButton()
{
    return [](QMessageBox& Box) { QTest::mouseClick(Box.buttons().first(), Qt::LeftButton); };
}

TCloseAction CloseWindow()
{
    return [](QMessageBox& Box) { Box.close(); };
}

TMessageBoxAnswerer::TMessageBoxAnswerer(TCloseAction Close) : close_(std::move(Close))
{
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(5);
}

QStringList TMessageBoxAnswerer::Texts() const
{
    QStringList texts;
    for (const TSeenMessageBox& box : seen_)
        texts << box.Text;
    return texts;
}

void TMessageBoxAnswerer::Poll()
{
    // Null when no modal widget is active or when it is not a message box, so other dialogs are
    // left alone.
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    if (box == current_) {
        // The close action did not work: end the box so the test cannot hang.
        if (++pollsSinceClose_ > 100) {
            seen_.back().ClosedByAction = false;
            box->done(0);
        }
        return;
    }
    // A QPointer becomes null when its box is destroyed, so a later box at the same address still
    // counts as new.
    current_ = box;
    pollsSinceClose_ = 0;
    TSeenMessageBox seen;
    seen.Title = box->windowTitle();
    seen.Text = box->text();
    seen.Icon = box->icon();
    for (const QAbstractButton* button : box->buttons())
        seen.Buttons << button->text();
    if (box->defaultButton())
        seen.DefaultButton = box->defaultButton()->text();
    if (box->escapeButton())
        seen.EscapeButton = box->escapeButton()->text();
    seen.Modality = box->windowModality();
    seen.Geometry = box->frameGeometry();
    // Stored before closing, because the box may not outlast the close action.
    seen_.push_back(seen);
    close_(*box);
}
