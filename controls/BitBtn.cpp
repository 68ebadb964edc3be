// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BitBtn.h"

#include "Application.h"

#include <QIcon>
#include <QPixmap>

#include <algorithm>

TBitBtn::TBitBtn(TContainer& Parent) : TControl(Parent)
{
    setAutoDefault(false);
    setDefault(false);
    // A press by the user ends in the message loop's handler of failures;
    // a press from code lets a failure reach the caller.
    connect(this, &QPushButton::clicked, this, [this] { TApplication::Dispatch([this] { Click(); }); });
}

void TBitBtn::Click()
{
    if (OnClick)
        OnClick(this);
}

void TBitBtn::SetGlyph(const QString& ImagePath, int NumGlyphs)
{
    const QPixmap picture(ImagePath);
    const int width = picture.width() / std::max(NumGlyphs, 1);
    const QSize size(width, picture.height());
    QIcon icon;
    icon.addPixmap(picture.copy(0, 0, width, size.height()), QIcon::Normal);
    if (NumGlyphs >= 2)
        icon.addPixmap(picture.copy(width, 0, width, size.height()), QIcon::Disabled);
    setIcon(icon);
    setIconSize(size);
}
