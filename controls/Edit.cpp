// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Edit.h"

#include <limits>

TEdit::TEdit(TContainer& Parent) : TControl(Parent)
{
    setMaxLength(std::numeric_limits<int>::max());
}
