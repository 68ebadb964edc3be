// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Desktop.h"

#include <QGuiApplication>

bool OnWayland()
{
    // Asked of the running platform rather than decided when building, so
    // that one program serves both kinds of Linux desktop; every Wayland
    // platform plugin's name starts so.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
