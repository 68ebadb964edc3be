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
