// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Application.h"

#include "MessageBox.h"

#include <QDir>
#include <QFont>
#include <QIcon>

#include <cstdio>
#include <exception>
#include <new>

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

} // namespace

TApplication::TApplication(int& Argc, char** Argv) : QApplication(Argc, Argv)
{
    // Where Times New Roman is missing, Liberation Serif stands in: its
    // letters have the same widths, so every caption fits as laid out.
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
}

// Defined here so that the form is released before the Qt application is.
TApplication::~TApplication() = default;

QString TApplication::Title()
{
    const auto* application = qobject_cast<TApplication*>(QCoreApplication::instance());
    return application ? application->title_ : QString();
}

void TApplication::SetTitle(const QString& Title)
{
    title_ = Title;
    SetMessageCaption(Title);
}

void TApplication::SetIcon(const QString& Folder)
{
    QIcon icon;
    for (const QFileInfo& image : QDir(Folder).entryInfoList({QStringLiteral("*.png")}, QDir::Files))
        icon.addFile(image.filePath());
    setWindowIcon(icon);
}

void TApplication::AdoptMainForm(std::unique_ptr<QWidget> Form)
{
    mainForm_ = std::move(Form);
}

int TApplication::Run()
{
    if (mainForm_) {
        mainForm_->show();
        // Without a window manager nobody else gives the new window the
        // keyboard, and a user without a mouse cannot take it.
        mainForm_->activateWindow();
    }
    return exec();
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
