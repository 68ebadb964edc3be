// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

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

    const std::vector<TSeenMessageBox>& Seen() const { return seen_; }
    QStringList Texts() const;

private:
    void Poll();

    TCloseAction close_;
    std::vector<TSeenMessageBox> seen_;
    QPointer<QMessageBox> current_;
    int pollsSinceClose_ = 0;
    QTimer timer_;
};
