// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Controls.h"

#include <QLineEdit>

// A single line of editable text, without a length limit.
class TEdit : public TControl<QLineEdit> {
    Q_OBJECT

public:
    explicit TEdit(TContainer& Parent);

    QString Text() const { return text(); }
    void SetText(const QString& Text) { setText(Text); }
};
