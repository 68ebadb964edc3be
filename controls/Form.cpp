// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Form.h"

#include "Application.h"
#include "Desktop.h"
#include "WindowFrame.h"

#include <QGuiApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

#include <optional>

TForm::TForm() : client_(new QWidget), color_(palette().color(QPalette::Window)), frameWait_(FrameAnswerTimeout)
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
            frameQuestion_ = AskForFrame(*this, frameWait_, [this](bool FrameKnown) { FrameAnswered(FrameKnown); });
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
        // A compositor may offer a window any size; one that cannot be
        // maximised keeps its own.
        if (!borderIcons_.Maximize && OnWayland())
            setFixedSize(size());
        if (position_ == TPosition::ScreenCenter)
            CenterOnScreen();
    }
    QScrollArea::showEvent(Event);
}

void TForm::resizeEvent(QResizeEvent* Event)
{
    // A window that keeps its size answers a desktop's offer of another with
    // its own. Qt 6.8's Wayland platform, unlike 6.4's, takes any size the
    // desktop offers, whatever the window's limits, and tells the window
    // afterwards; set back before the window draws again, the size the
    // desktop gets with the next frame is the window's own.
    const QSize fixed = minimumSize();
    if (fixed == maximumSize() && Event->size() != fixed) {
        resize(fixed);
        return;
    }
    QScrollArea::resizeEvent(Event);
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
    // What the user sees centred is the window with its frame, worked out in
    // the screen's own pixels: at a scale such as 1.5 the frame's thickness
    // in Qt's units is rounded, and with it the frame's centre.
    const qreal scale = devicePixelRatioF();
    const QMarginsF frame = DeviceFrameMargins(scale);
    const QSizeF outer = QSizeF(size()) * scale + QSizeF(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QPointF client = QRectF(screen->availableGeometry()).center() * scale
        - QPointF(outer.width(), outer.height()) / 2 + QPointF(frame.left(), frame.top());
    setGeometry(QRect((client / scale).toPoint(), size()));
    centredGeometry_ = geometry();
}

QMarginsF TForm::DeviceFrameMargins(qreal Scale) const
{
    if (const std::optional<QMargins> extents = DeviceFrameExtents(*this))
        return *extents;
    return QMarginsF(FrameMargins()) * Scale;
}

QMargins TForm::FrameMargins() const
{
    // Asked of the window itself: the widget keeps the frame it saw when the
    // window last moved, and a frame that comes once the window is placed
    // would not count until it moved again.
    const QWindow* window = windowHandle();
    return window ? window->frameMargins() : QMargins();
}
