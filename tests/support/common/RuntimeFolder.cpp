// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// Without XDG_RUNTIME_DIR, as for root in CI, Qt makes a runtime folder
// under /tmp and leaves it there. So a test program, and every program it
// starts, gets one of its own that goes when the test program ends.

#include "TemporaryFolder.h"

#include <QByteArray>
#include <QtGlobal>

#include <optional>

namespace {

class TRuntimeFolder {
public:
    TRuntimeFolder()
    {
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
            qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(folder_.emplace().Path().string()));
    }

private:
    std::optional<TTemporaryFolder> folder_;
};

const TRuntimeFolder runtimeFolder;

} // namespace
