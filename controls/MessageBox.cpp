// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace {

QString& Caption()
{
    static QString caption;
    return caption;
}

void RunMessageBox(QMessageBox::Icon Icon, const QString& Text)
{
    // Built afresh for every message; without a parent it is centred on the
    // screen and blocks every window of the program while it is open.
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
