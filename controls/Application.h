// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>
#include <QIcon>
#include <QWidget>

#include <functional>
#include <memory>

// The program's application object: its title, its main form and the message loop.
class TApplication : public QApplication {
    Q_OBJECT

public:
    TApplication(int& Argc, char** Argv);

    // The title of the program, and the caption of every message box.
    void SetTitle(const QString& Title);

    // The program's icon, shown by every window: every PNG image in Folder,
    // one for each size. Set once the main form is first drawn: X11 takes
    // every size in full, and decoding them would hold up that drawing.
    void SetIcon(const QString& Folder);
    static QIcon IconFrom(const QString& Folder);

    // Creates the main form: builds it with its controls, then runs its
    // creation handler while it is still hidden. The application needs no
    // more of a form than a window to show and that handler.
    template <class TFormClass>
    TFormClass& CreateForm()
    {
        auto form = std::make_unique<TFormClass>();
        TFormClass& created = *form;
        AdoptMainForm(std::move(form));
        created.DoCreate();
        return created;
    }

    // Shows the main form and runs the message loop until it is closed, then
    // releases the form and returns the exit status. Where taking Qt down
    // can hang (on Wayland), it ends the process with that status instead.
    int Run();

    // Runs an event handler. A failure inside it skips the rest of the
    // handler, is shown in an error box, and the program goes on: nothing
    // escapes, not even when memory has run out.
    static void Dispatch(const std::function<void()>& Handler) noexcept;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void AdoptMainForm(std::unique_ptr<QWidget> Form);
    void ShowIcon();

    QString iconFolder_;
    bool mainFormDrawn_ = false;
    std::unique_ptr<QWidget> mainForm_;
};
