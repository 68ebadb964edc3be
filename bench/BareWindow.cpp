// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// The least a Qt program does to show a window like the program's: the same
// size, one line of text in the same font. The start-up figures hold the
// program up against it.

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QLabel window(QStringLiteral("Поиск кратчайшего пути"));
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(13);
    window.setFont(font);
    window.resize(754, 441);
    window.show();
    return application.exec();
}
