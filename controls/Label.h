// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Controls.h"

#include <QLabel>

// A line of text on its parent's background, sized to its text.
class TLabel : public TControl<QLabel> {
    Q_OBJECT

public:
    explicit TLabel(TContainer& Parent);

    void SetCaption(const QString& Caption);
};
