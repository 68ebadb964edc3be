// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>
#include <QStringList>
#include <QStyle>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <functional>

// Runs Check once under each widget style this Qt offers (Fusion and Windows
// everywhere, the native one on Windows too), then puts the application's
// own style back.
inline void UnderEveryStyle(const std::function<void()>& Check)
{
    const QString own = QApplication::style()->name();
    for (const QString& name : QStyleFactory::keys()) {
        SCOPED_TRACE("style " + name.toStdString());
        QApplication::setStyle(name);
        Check();
    }
    QApplication::setStyle(own);
}
