// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Application.h"

#include "MessageBox.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <exception>
#include <new>

TApplication::TApplication(int& Argc, char** Argv) : QApplication(Argc, Argv) {}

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
}

void TApplication::SetIcon(const QString& SvgPath)
{
    QSvgRenderer picture(SvgPath);
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap image(size, size);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        picture.render(&painter);
        painter.end();
        icon.addPixmap(image);
    }
    setWindowIcon(icon);
}

void TApplication::AdoptMainForm(std::unique_ptr<TForm> Form)
{
    mainForm_ = std::move(Form);
    mainForm_->DoCreate();
}

int TApplication::Run()
{
    if (mainForm_)
        mainForm_->show();
    return exec();
}

void TApplication::Dispatch(const std::function<void()>& Handler)
{
    // Exceptions must not cross Qt's event loop, so every event handler the
    // user starts ends here.
    try {
        Handler();
    } catch (const std::bad_alloc&) {
        ShowErrorMessage(QStringLiteral("Out of memory"));
    } catch (const std::exception& error) {
        ShowErrorMessage(QString::fromUtf8(error.what()));
    } catch (...) {
        ShowErrorMessage(QStringLiteral("Unknown error"));
    }
}
