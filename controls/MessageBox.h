// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Shows Text in a modal box, centred on the screen, with the application's
// title as caption, no icon and a single "OK" button that Enter, Esc, a click
// or the close box all end. Returns when the box is closed.
void ShowMessage(const QString& Text);

// The same box with an error icon, for failures nobody handled.
void ShowErrorMessage(const QString& Text);
