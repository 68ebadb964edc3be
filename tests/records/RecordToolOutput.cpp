// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

// Records, into the folder it is given, what the tools whose output the
// tests read write on this Debian release, for the records tests to read
// again: the Wayland library's record of a Qt window that takes the size
// sway offers it and is typed into, wtype's own record of that typing, and
// hardening-check's report on the program.
//
//   record_tool_output FOLDER

#include "Await.h"
#include "ChildProcess.h"
#include "Compositor.h"
#include "TimeLimits.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

void Write(const fs::path& File, const std::string& Text)
{
    std::ofstream(File, std::ios::binary) << Text;
    std::cout << "recorded " << File.string() << "\n";
}

void RecordWayland(const fs::path& Folder)
{
    const TCompositor compositor;
    TProgramOnCompositor window(compositor, SHORTEST_PATH_RESIZABLE_WINDOW);
    if (!window.WaitForWindow(WindowTimeout) || !window.WaitForKeyboardFocus(window.MainWindow(), ReactionTimeout))
        throw std::runtime_error("the window did not show with the keyboard");
    window.PressKeys({"Tab", "ctrl+c"});
    window.Type("Ab");
    compositor.Command("[con_id=" + std::to_string(window.MainWindow()) + "] resize set 1000 700");
    const QSize offered = window.Window(window.MainWindow())->Content.size();
    if (!Await(ReactionTimeout, [&] { return window.AnsweredSize(offered).has_value(); }))
        throw std::runtime_error("the window did not answer sway's offer");
    Write(Folder / "qt-window.log", window.ProtocolRecord());
    Write(Folder / "qt-window-offered.txt",
          std::to_string(offered.width()) + "x" + std::to_string(offered.height()) + "\n");

    const TCommandResult typed =
        compositor.Run({"env", "WAYLAND_DEBUG=client", "wtype", "-d", "1", "-M", "ctrl", "-k", "c", "-m", "ctrl", "Ab"});
    if (typed.ExitStatus != 0)
        throw std::runtime_error("wtype failed:\n" + typed.Output);
    Write(Folder / "wtype.log", typed.Output);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: record_tool_output FOLDER\n";
        return 2;
    }
    const fs::path folder = argv[1];
    fs::create_directories(folder);
    RecordWayland(folder);
    // From the program's folder, so that the report names no folder of this machine's.
    const fs::path program = SHORTEST_PATH_PROGRAM;
    Write(folder / "hardening-check.txt",
          RunCommand({"hardening-check", program.filename().string()}, TRunOptions{.WorkingFolder = program.parent_path()})
              .Output);
    return 0;
}
