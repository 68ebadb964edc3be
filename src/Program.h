// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Application.h"

// Gives the application what the program sets before its main form: its
// title, which every message box carries as its caption, and its icon. The
// tests that run the program's window in process set it up the same way.
void SetUpApplication(TApplication& Application);
