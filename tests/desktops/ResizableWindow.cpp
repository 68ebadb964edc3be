// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// A window that takes whatever size the desktop gives it: beside it, the
// program's window shows that it keeps its own, and how long following a
// new size takes.

#include <QColor>
#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>

#include <cstdio>
#include <cstdlib>

namespace {

// The program's window colour, so that one check of the screen reads both.
const QColor WindowColor(192, 220, 192);

class TResizableWindow : public QRasterWindow {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(QRect(QPoint(), size()), WindowColor); }
};

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    TResizableWindow window;
    window.resize(400, 300);
    window.show();
    const int status = QGuiApplication::exec();
    // Ends without taking Qt down, as the program does on Wayland: Qt 6.4's
    // Wayland client can hang for good while it stops its event threads.
    std::fflush(nullptr);
    std::_Exit(status);
}
