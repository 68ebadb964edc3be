// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows looks for a DLL in the program's own folder before System32, and
// that folder is often Downloads, where any web page can leave a file. So
// before anything else runs, the program has Windows look in System32 alone
// for every DLL loaded from then on: its delay-loaded imports, and whatever
// Qt and Windows load on its behalf.

#include "SystemLibrariesOnly.h"

namespace {

// Priority 101 is the first one left to programs: this runs before every
// other constructor, Qt's among them.
__attribute__((constructor(101))) void StartWithSystemLibrariesOnly()
{
    LoadLibrariesFromSystem32Only(SetDefaultDllDirectories);
}

} // namespace
