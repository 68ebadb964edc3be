// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Controls.h"

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QRect>
#include <QScrollArea>

#include <chrono>
#include <memory>

class TFrameQuestion;

// Which buttons the window's title bar offers besides the close box. On
// Wayland a window cannot ask for a title bar without a maximise box; a form
// that offers none keeps its size there instead, which compositors take as
// "do not maximise or tile it".
struct TBorderIcons {
    bool Minimize = true;
    bool Maximize = true;
};

enum class TPosition { Designed, ScreenCenter };

// A top-level window. Its controls keep their place when it is resized; when
// it is smaller than the area they cover it shows scroll bars.
class TForm : public QScrollArea, public TContainer {
    Q_OBJECT

public:
    TForm();
    ~TForm() override;

    QWidget* ClientArea() override;

    void SetName(const QString& Name) { setObjectName(Name); }
    void SetCaption(const QString& Caption);
    void SetClientSize(int Width, int Height);
    void SetBorderIcons(TBorderIcons Icons);
    void SetPosition(TPosition Position);

    QColor Color() const { return color_; }
    void SetColor(const QColor& Color);

    // Every control uses the window's font.
    void SetFont(const QFont& Font);

    // Runs once the form and all its controls exist, before it is first shown.
    TNotifyEvent OnCreate;
    void DoCreate();

    // A form centred on the screen is first shown once the window manager
    // has said which frame it puts around it: what the user sees centred is
    // the window with its frame. One that answers late still gets the
    // window centred with its frame, unless the user has moved it by then.
    void setVisible(bool Visible) override;
    // How long the form waits for that answer before it is shown without
    // it; FrameAnswerTimeout unless set.
    void SetFrameWait(std::chrono::milliseconds Wait) { frameWait_ = Wait; }

protected:
    void showEvent(QShowEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    bool viewportEvent(QEvent* Event) override;

private:
    void FrameAnswered(bool FrameKnown);
    void CenterOnScreen();
    // The frame around the window as far as Qt knows it so far.
    QMargins FrameMargins() const;
    // The frame in the screen's pixels, at the window's Scale.
    QMarginsF DeviceFrameMargins(qreal Scale) const;

    QWidget* client_;
    QColor color_;
    TBorderIcons borderIcons_;
    TPosition position_ = TPosition::Designed;
    bool shownBefore_ = false;
    // Where CenterOnScreen last put the client area, and its size then: a
    // window moved or resized since is the user's to place.
    QRect centredGeometry_;
    std::unique_ptr<TFrameQuestion> frameQuestion_;
    std::chrono::milliseconds frameWait_;
};
