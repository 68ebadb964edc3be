// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Form.h"

#include "Application.h"
#include "Desktop.h"
#include "WindowFrame.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

TForm::TForm() : client_(new QWidget), color_(palette().color(QPalette::Window))
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    setWidget(client_);
    // The client area is transparent: the scrolling area paints the window's colour.
    client_->setAutoFillBackground(false);
    // The window itself and its scrolling area never take the focus, so the
    // first control in the tab order gets it.
    setFocusPolicy(Qt::NoFocus);
    viewport()->setFocusPolicy(Qt::NoFocus);
    client_->setFocusPolicy(Qt::NoFocus);
    SetBorderIcons({});
}

TForm::~TForm() = default;

QWidget* TForm::ClientArea()
{
    return client_;
}

void TForm::SetCaption(const QString& Caption)
{
    setWindowTitle(Caption);
}

void TForm::SetClientSize(int Width, int Height)
{
    resize(Width, Height);
}

void TForm::SetBorderIcons(TBorderIcons Icons)
{
    borderIcons_ = Icons;
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (Icons.Minimize)
        flags |= Qt::WindowMinimizeButtonHint;
    if (Icons.Maximize)
        flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);
}

void TForm::SetPosition(TPosition Position)
{
    position_ = Position;
}

void TForm::SetColor(const QColor& Color)
{
    // Painted by the scrolling area rather than set in the palette, which
    // every child would inherit.
    color_ = Color;
    viewport()->update();
}

void TForm::SetFont(const QFont& Font)
{
    setFont(Font);
}

void TForm::DoCreate()
{
    if (OnCreate)
        TApplication::Dispatch([this] { OnCreate(this); });
}

void TForm::setVisible(bool Visible)
{
    if (Visible && !shownBefore_ && position_ == TPosition::ScreenCenter) {
        if (!frameQuestion_)
            frameQuestion_ = AskForFrame(*this, [this](bool FrameKnown) { FrameAnswered(FrameKnown); });
        if (frameQuestion_)
            return; // shown with the answer
    }
    if (!Visible)
        frameQuestion_.reset();
    QScrollArea::setVisible(Visible);
}

void TForm::FrameAnswered(bool FrameKnown)
{
    if (!isVisible())
        QScrollArea::setVisible(true);
    else if (FrameKnown && geometry() == centredGeometry_)
        CenterOnScreen();
}

void TForm::showEvent(QShowEvent* Event)
{
    if (!shownBefore_ && !Event->spontaneous()) {
        shownBefore_ = true;
        // The scrolling range covers every control, and nothing more.
        const QRect controls = client_->childrenRect();
        client_->resize(controls.right() + 1, controls.bottom() + 1);
        if (!borderIcons_.Maximize && DesktopPlacesWindows())
            setFixedSize(size());
        if (position_ == TPosition::ScreenCenter)
            CenterOnScreen();
    }
    QScrollArea::showEvent(Event);
}

bool TForm::viewportEvent(QEvent* Event)
{
    if (Event->type() == QEvent::Paint) {
        QPainter painter(viewport());
        painter.fillRect(viewport()->rect(), color_);
        return true;
    }
    return QScrollArea::viewportEvent(Event);
}

void TForm::CenterOnScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // What the user sees centred is the window with its frame.
    const QMargins frame = FrameMargins();
    QRect outer = geometry().marginsAdded(frame);
    outer.moveCenter(screen->availableGeometry().center());
    setGeometry(outer.marginsRemoved(frame));
    centredGeometry_ = geometry();
}

QMargins TForm::FrameMargins() const
{
    // Asked of the window itself: the widget keeps the frame it saw when the
    // window last moved, and a frame that comes once the window is placed
    // would not count until it moved again.
    const QWindow* window = windowHandle();
    return window ? window->frameMargins() : QMargins();
}
