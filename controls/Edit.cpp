#include "Edit.h"

#include <limits>

TEdit::TEdit(TContainer& Parent) : TControl(Parent)
{
    setMaxLength(std::numeric_limits<int>::max());
}
