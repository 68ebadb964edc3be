// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Edit.h"

#include <limits>

TEdit::TEdit(TContainer& Parent) : TControl(Parent)
{
    // Qt cuts what is typed or pasted at 32,767 characters; a city's name
    // may be as long as the user likes.
    setMaxLength(std::numeric_limits<int>::max());
}
