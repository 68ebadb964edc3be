// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The caption of every box from now on: the program's title, which the
// application hands over when it gets one.
void SetMessageCaption(const QString& Caption);

// Shows Text in a modal box with that caption, no icon and a single "OK"
// button that Enter, Esc, a click or the close box all end. Returns when the
// box is closed. Where the program places its windows the box is centred on
// the screen; where the desktop does (Wayland), the box belongs to the window
// it blocks, so that the desktop keeps it above that window.
void ShowMessage(const QString& Text);

// The same box with an error icon, for failures nobody handled.
void ShowErrorMessage(const QString& Text);
