// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MessageBox.h"

#include "Desktop.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWindow>

namespace {

QString& Caption()
{
    static QString caption;
    return caption;
}

// The window the box blocks: the one with the keyboard, or else any window
// of the program that is shown.
QWidget* BlockedWindow()
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            return window;
    return nullptr;
}

// Tells the desktop that Box belongs to Window, as a dialog of it, so that
// every compositor keeps the box above the window. Done through the native
// windows alone: a parent widget would hand the window's font to the box.
void BelongTo(QWidget& Box, QWidget* Window)
{
    if (!Window || !Window->windowHandle())
        return;
    Box.winId();
    Box.windowHandle()->setTransientParent(Window->windowHandle());
}

void RunMessageBox(QMessageBox::Icon Icon, const QString& Text)
{
    // Built afresh for every message; without a parent widget it is centred
    // on the screen and blocks every window of the program while it is open.
    // X11 keeps such a box above the program's windows by itself; Wayland
    // has to be told which window it belongs to.
    QMessageBox box;
    box.setIcon(Icon);
    box.setWindowTitle(Caption());
    box.setText(Text);
    box.setTextFormat(Qt::PlainText);
    QPushButton* ok = box.addButton(QMessageBox::Ok);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    // Closing the box hands the keyboard back to the window it came from,
    // which without a window manager would otherwise keep none.
    const QPointer<QWidget> previous = QApplication::activeWindow();
    // Where the desktop places windows, it keeps the box above the window
    // it blocks only when told that the box belongs to it.
    if (OnWayland())
        BelongTo(box, BlockedWindow());
    box.exec();
    if (previous)
        previous->activateWindow();
}

} // namespace

void SetMessageCaption(const QString& Caption)
{
    ::Caption() = Caption;
}

void ShowMessage(const QString& Text)
{
    RunMessageBox(QMessageBox::NoIcon, Text);
}

void ShowErrorMessage(const QString& Text)
{
    RunMessageBox(QMessageBox::Critical, Text);
}
