// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Program.h"

void SetUpApplication(TApplication& Application)
{
    Application.SetTitle(QStringLiteral("Поиск кратчайшего пути"));
    Application.SetIcon(QStringLiteral(":/icon"));
}
