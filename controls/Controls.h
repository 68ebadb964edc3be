// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QWidget>

#include <functional>

// The object a handler is told about: the control that raised the event.
using TObject = QObject;

// A handler of a plain event such as a click.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// Anything that holds controls: a form or a panel. Children are placed in its
// client area, which for a bordered panel lies inside the border.
class TContainer {
public:
    virtual QWidget* ClientArea() = 0;

protected:
    ~TContainer() = default;
};

// What every control adds to its Qt widget: it lives in the client area of
// its parent, which owns it, and is placed in pixels relative to that area.
template <class QtWidget>
class TControl : public QtWidget {
public:
    explicit TControl(TContainer& Parent) : QtWidget(Parent.ClientArea()) {}

    void SetBounds(int Left, int Top, int Width, int Height)
    {
        this->setGeometry(Left, Top, Width, Height);
    }

    void SetName(const QString& Name) { this->setObjectName(Name); }

    // What a screen reader calls the control when no label names it.
    void SetAccessibleName(const QString& Name) { this->setAccessibleName(Name); }
};

// Creates a control owned by its parent: the parent releases it with itself.
template <class TControlClass>
TControlClass* Create(TContainer& Parent)
{
    return new TControlClass(Parent);
}
