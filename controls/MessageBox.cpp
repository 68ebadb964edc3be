// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MessageBox.h"

#include "Application.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

void RunMessageBox(QMessageBox::Icon Icon, const QString& Text)
{
    // Built afresh for every message; without a parent it is centred on the
    // screen and blocks every window of the program while it is open.
    QMessageBox box;
    box.setIcon(Icon);
    box.setWindowTitle(TApplication::Title());
    box.setText(Text);
    box.setTextFormat(Qt::PlainText);
    QPushButton* ok = box.addButton(QMessageBox::Ok);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

} // namespace

void ShowMessage(const QString& Text)
{
    RunMessageBox(QMessageBox::NoIcon, Text);
}

void ShowErrorMessage(const QString& Text)
{
    RunMessageBox(QMessageBox::Critical, Text);
}
