// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ModalDialogs.h"

#include "TimeLimits.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

// Answers message boxes for tests, either as planned or as a failure. A timer in the answerer
// polls for the active modal box, which works because the box's own event loop keeps timers
// running; each new box is recorded first and then handed to the close action. The guard instead
// watches show events through an application-wide filter, and a shared count of living answerers
// tells it when to stand back.
TCloseAction PressKey(Qt::Key Key)
{
    return [Key](QMessageBox& Box) { QTest::keyClick(&Box, Key); };
}

TCloseAction ClickButton()
{
    return [](QMessageBox& Box) { QTest::mouseClick(Box.buttons().first(), Qt::LeftButton); };
}

TCloseAction CloseWindow()
{
    return [](QMessageBox& Box) { Box.close(); };
}

namespace {

// Raised and lowered by the answerers' constructor and destructor; a count rather than a flag, so
// that with two alive the end of one still leaves AnyAlive() true.
int aliveAnswerers = 0;

} // namespace

TMessageBoxAnswerer::TMessageBoxAnswerer(TCloseAction Close) : close_(std::move(Close))
{
    ++aliveAnswerers;
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(5);
}

TMessageBoxAnswerer::~TMessageBoxAnswerer()
{
    --aliveAnswerers;
}

bool TMessageBoxAnswerer::AnyAlive()
{
    return aliveAnswerers > 0;
}

QStringList TMessageBoxAnswerer::Texts() const
{
    QStringList texts;
    for (const TSeenMessageBox& box : seen_)
        texts << box.Text;
    return texts;
}

void TMessageBoxAnswerer::Poll()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    // The QPointer turns null when its box is destroyed, so a new box at the same address still
    // counts as new.
    if (box == current_) {
        // The close action did not work: end the box so the test cannot hang.
        if (sinceClose_.elapsed() > std::chrono::milliseconds(ReactionTimeout).count()) {
            seen_.back().ClosedByAction = false;
            box->done(0);
        }
        return;
    }
    current_ = box;
    TSeenMessageBox seen;
    seen.Title = box->windowTitle();
    seen.Text = box->text();
    seen.Icon = box->icon();
    for (const QAbstractButton* button : box->buttons())
        seen.Buttons << button->text();
    if (box->defaultButton())
        seen.DefaultButton = box->defaultButton()->text();
    if (box->escapeButton())
        seen.EscapeButton = box->escapeButton()->text();
    seen.Modality = box->windowModality();
    seen.Geometry = box->frameGeometry();
    // Recorded before the close action runs, as that may let the opener go on and destroy the box.
    seen_.push_back(seen);
    sinceClose_.start();
    close_(*box);
}

TUnexpectedMessageBoxGuard::TUnexpectedMessageBoxGuard()
{
    QApplication::instance()->installEventFilter(this);
}

TUnexpectedMessageBoxGuard::~TUnexpectedMessageBoxGuard()
{
    QApplication::instance()->removeEventFilter(this);
}

bool TUnexpectedMessageBoxGuard::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() != QEvent::Show || TMessageBoxAnswerer::AnyAlive())
        return false;
    auto* box = qobject_cast<QMessageBox*>(Watched);
    if (!box)
        return false;
    ADD_FAILURE() << "A message box nobody expected: \"" << box->windowTitle().toStdString() << "\": "
                  << box->text().toStdString();
    // Closed once its own event loop runs, so that whoever opened it goes on.
    QMetaObject::invokeMethod(box, [box] { box->done(QDialog::Rejected); }, Qt::QueuedConnection);
    // The filter only observes: false lets the box receive its show event.
    return false;
}
