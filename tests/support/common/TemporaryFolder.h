// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QTemporaryDir>

#include <filesystem>
#include <stdexcept>

// A folder of the test's own, removed with all it holds. Throws
// std::runtime_error when it cannot be made, so that no test goes on to
// write into a folder that is not there.
class TTemporaryFolder {
public:
    TTemporaryFolder() { ThrowUnlessMade(); }
    // One in Parent rather than in the system's temporary folder.
    explicit TTemporaryFolder(const std::filesystem::path& Parent)
        : folder_(QString::fromStdString((Parent / "shortest-path-XXXXXX").string()))
    {
        ThrowUnlessMade();
    }

    std::filesystem::path Path() const { return folder_.path().toStdString(); }
    // The path of a file in it, for Qt's own file functions.
    QString FilePath(const QString& Name) const { return folder_.filePath(Name); }

private:
    void ThrowUnlessMade() const
    {
        if (!folder_.isValid())
            throw std::runtime_error("cannot create a temporary folder: " + folder_.errorString().toStdString());
    }

    QTemporaryDir folder_;
};
