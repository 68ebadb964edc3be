// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Controls.h"

enum class TBevelCut { None, Lowered, Raised };
enum class TBorderStyle { None, Single };

// A raised or lowered area in the button-face colour that holds other controls.
// A single border adds a sunken edge around it, and its children are placed
// inside that edge.
class TPanel : public TControl<QWidget>, public TContainer {
    Q_OBJECT

public:
    explicit TPanel(TContainer& Parent);

    QWidget* ClientArea() override;

    void SetBevelOuter(TBevelCut Bevel);
    void SetBevelInner(TBevelCut Bevel);
    void SetBorderStyle(TBorderStyle Style);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    int BorderWidth() const;
    void PlaceClientArea();

    QWidget* client_;
    TBevelCut bevelOuter_ = TBevelCut::Raised;
    TBevelCut bevelInner_ = TBevelCut::None;
    TBorderStyle borderStyle_ = TBorderStyle::None;
};
