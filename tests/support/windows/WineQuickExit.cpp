// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// Preloaded into what the tests run under Wine.
//
// Once a Windows process has ended, Wine's server gives its Unix process
// half a second more and then kills it. By then the Windows side of the exit
// is over: the program's own teardown, its DLLs' detaching and ExitProcess
// with its exit code. What remains is the teardown of the Unix libraries
// Wine loaded for it (X11's, Mesa's with LLVM, CUPS's), which a busy
// machine can stretch past that half second, and the test would then see
// SIGKILL instead of the program's exit code. Here a process of Wine's
// loader ends with its exit code as soon as that teardown would begin;
// every other process, Wine's server among them, exits as usual.

#include <dlfcn.h>
#include <unistd.h>

#include <string_view>

extern "C" [[noreturn]] void exit(int Status) noexcept;

namespace {

// Whether this process is Wine's loader, running a Windows program.
bool RunsAWindowsProgram()
{
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    if (length <= 0)
        return false;
    const std::string_view executable(path, static_cast<std::size_t>(length));
    const std::string_view name = executable.substr(executable.rfind('/') + 1);
    return name == "wine64" || name == "wine" || name == "wine64-preloader" || name == "wine-preloader";
}

} // namespace

extern "C" void exit(int Status) noexcept
{
    if (RunsAWindowsProgram())
        _exit(Status);
    using TExit = void (*)(int);
    reinterpret_cast<TExit>(dlsym(RTLD_NEXT, "exit"))(Status);
    _exit(Status);
}
