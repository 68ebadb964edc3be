// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Application.h"

#include "Desktop.h"
#include "MessageBox.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define SHORTEST_PATH_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SHORTEST_PATH_LEAK_CHECK 1
#endif
#endif
#ifdef SHORTEST_PATH_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Shows Description in an error box. Never throws: when memory has run out,
// building the box may fail too, and then the description goes to the
// standard error stream instead, which needs no memory.
void ReportFailure(const char* Description) noexcept
{
    try {
        ShowErrorMessage(QString::fromUtf8(Description));
    } catch (...) {
        std::fputs(Description, stderr);
        std::fputc('\n', stderr);
    }
}

// Whether Qt may hang for good while it takes the platform down. Qt 6.4's
// Wayland client stops its two event threads one after the other, and the
// first may quit between the main thread's preparing to read and its own
// reading without cancelling that read: the second thread then waits inside
// its own read for the cancelled one, and the application's destructor
// waits for that thread. X11 and Windows take their connections down
// safely, and X11 hands what the program copied to the desktop's clipboard
// manager as it does.
bool PlatformTeardownCanHang()
{
    return OnWayland();
}

// Ends the process with Status, as returning from main would, but without
// taking Qt down: every window is gone and nothing is left to do. Buffered
// output is written first, and a sanitizer build still checks for leaks.
[[noreturn]] void EndProcess(int Status)
{
    std::fflush(nullptr);
#ifdef SHORTEST_PATH_LEAK_CHECK
    __lsan_do_leak_check();
#endif
    std::_Exit(Status);
}

} // namespace

TApplication::TApplication(int& Argc, char** Argv) : QApplication(Argc, Argv)
{
    // A build for a platform without the window's font, the browser, carries
    // it among its resources; elsewhere the folder does not exist.
    for (const QFileInfo& font : QDir(QStringLiteral(":/fonts")).entryInfoList(QDir::Files))
        QFontDatabase::addApplicationFont(font.filePath());
    // Where Times New Roman is missing, Liberation Serif stands in: its
    // letters have the same widths, so every caption fits as laid out.
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
}

void TApplication::SetTitle(const QString& Title)
{
    SetMessageCaption(Title);
}

void TApplication::SetIcon(const QString& Folder)
{
    iconFolder_ = Folder;
    if (mainFormDrawn_)
        ShowIcon();
}

QIcon TApplication::IconFrom(const QString& Folder)
{
    QIcon icon;
    for (const QFileInfo& image : QDir(Folder).entryInfoList({QStringLiteral("*.png")}, QDir::Files))
        icon.addFile(image.filePath());
    return icon;
}

void TApplication::ShowIcon()
{
    if (!iconFolder_.isEmpty())
        setWindowIcon(IconFrom(iconFolder_));
}

bool TApplication::eventFilter(QObject* Watched, QEvent* Event)
{
    // The form is drawn as its window is exposed, before the event returns.
    if (Event->type() == QEvent::Expose && mainForm_ && Watched == mainForm_->windowHandle()
        && mainForm_->windowHandle()->isExposed()) {
        Watched->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] {
            mainFormDrawn_ = true;
            ShowIcon();
        });
    }
    return QApplication::eventFilter(Watched, Event);
}

void TApplication::AdoptMainForm(std::unique_ptr<QWidget> Form)
{
    mainForm_ = std::move(Form);
}

int TApplication::Run()
{
    if (mainForm_) {
        // Its window exists from here on, even where it is shown later.
        mainForm_->winId();
        mainForm_->windowHandle()->installEventFilter(this);
        // Normal, at its own size: a platform whose windows would otherwise
        // fill the screen, the browser's, keeps it so too.
        mainForm_->showNormal();
        // Without a window manager nobody else gives the new window the
        // keyboard, and a user without a mouse cannot take it.
        mainForm_->activateWindow();
    } else {
        mainFormDrawn_ = true;
        ShowIcon();
    }
    const int status = exec();
    mainForm_.reset();
    if (PlatformTeardownCanHang())
        EndProcess(status);
    return status;
}

void TApplication::Dispatch(const std::function<void()>& Handler) noexcept
{
    // Exceptions must not cross Qt's event loop, so every event handler the
    // user starts ends here.
    try {
        Handler();
    } catch (const std::bad_alloc&) {
        ReportFailure("Out of memory");
    } catch (const std::exception& error) {
        ReportFailure(error.what());
    } catch (...) {
        ReportFailure("Unknown error");
    }
}
