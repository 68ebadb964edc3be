// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Label.h"

TLabel::TLabel(TContainer& Parent) : TControl(Parent)
{
    setTextFormat(Qt::PlainText);
}

void TLabel::SetCaption(const QString& Caption)
{
    setText(Caption);
    adjustSize();
}
