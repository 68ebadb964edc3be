// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <vector>

// What a message box showed before the test closed it.
struct TSeenMessageBox {
    QString Title;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QStringList Buttons;
    QString DefaultButton;
    QString EscapeButton;
    Qt::WindowModality Modality = Qt::NonModal;
    QRect Geometry;
    // False when the close action left the box open and the test had to end it.
    bool ClosedByAction = true;
};

// Closes a message box the way a user would.
using TCloseAction = std::function<void(QMessageBox&)>;
TCloseAction PressKey(Qt::Key Key);
TCloseAction ClickButton();
TCloseAction CloseWindow();

// While it lives, answers every message box that opens: records what it
// shows, then closes it with Close.
class TMessageBoxAnswerer {
public:
    explicit TMessageBoxAnswerer(TCloseAction Close = PressKey(Qt::Key_Return));
    ~TMessageBoxAnswerer();
    TMessageBoxAnswerer(const TMessageBoxAnswerer&) = delete;
    TMessageBoxAnswerer& operator=(const TMessageBoxAnswerer&) = delete;

    // True while some answerer lives: a test that expects boxes has one.
    static bool AnyAlive();

    const std::vector<TSeenMessageBox>& Seen() const { return seen_; }
    QStringList Texts() const;

private:
    void Poll();

    TCloseAction close_;
    std::vector<TSeenMessageBox> seen_;
    QPointer<QMessageBox> current_;
    // Since the close action ran on the current box.
    QElapsedTimer sinceClose_;
    QTimer timer_;
};

// Answers every message box that opens while no TMessageBoxAnswerer lives:
// fails the running test with the box's text and closes the box, so that a
// box nobody expected ends its test at once instead of waiting for a click.
class TUnexpectedMessageBoxGuard : public QObject {
public:
    TUnexpectedMessageBoxGuard();
    ~TUnexpectedMessageBoxGuard() override;
    TUnexpectedMessageBoxGuard(const TUnexpectedMessageBoxGuard&) = delete;
    TUnexpectedMessageBoxGuard& operator=(const TUnexpectedMessageBoxGuard&) = delete;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
};
