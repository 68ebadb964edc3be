// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Application.h"
#include "Graf.h"
#include "Program.h"

int main(int argc, char* argv[])
{
    TApplication Application(argc, argv);
    SetUpApplication(Application);
    Application.CreateForm<TMainForm>();
    return Application.Run();
}
