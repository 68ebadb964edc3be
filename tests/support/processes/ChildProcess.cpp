// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ChildProcess.h"

#include "TemporaryFolder.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>
#include <utility>

// Starts child processes with fork and exec, waits for them against deadlines and collects their
// output through a pipe or a file. RunCommand ties these together: it opens the output channel,
// starts the child on it, gathers what it wrote and takes its exit status. A child is reaped at
// most once, and the stored status tells the other methods that its process id is no longer theirs
// to use. Timeouts are measured on the steady clock, so a change of the system time does not move
// them.
extern char** environ;

namespace {

using TClock = std::chrono::steady_clock;

// Drops each inherited entry whose name is overridden and appends the overrides, since a name
// listed twice would leave the choice to whoever reads it. With LANG=de and HOME=/h inherited, the
// override LANG=C gives HOME=/h, LANG=C.
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& Overrides)
{
    const auto nameOf = [](const std::string& Entry) { return Entry.substr(0, Entry.find('=')); };
    std::vector<std::string> merged;
    for (char** entry = environ; *entry; ++entry) {
        const std::string name = nameOf(*entry);
        const bool overridden = std::any_of(Overrides.begin(), Overrides.end(),
                                            [&](const std::string& Override) { return nameOf(Override) == name; });
        if (!overridden)
            merged.emplace_back(*entry);
    }
    merged.insert(merged.end(), Overrides.begin(), Overrides.end());
    return merged;
}

// The pointers lead into Strings, which must stay alive and unchanged while they are in use; exec
// finds the end of the list by the closing null.
std::vector<char*> NullTerminated(std::vector<std::string>& Strings)
{
    std::vector<char*> pointers;
    for (std::string& text : Strings)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

std::runtime_error SystemError(const std::string& What)
{
    return std::runtime_error(What + ": " + std::strerror(errno));
}

} // namespace

TChildProcess::TChildProcess(const std::vector<std::string>& Arguments, const TStartOptions& Options)
{
    // Everything the child needs is prepared before the fork: after it, only
    // async-signal-safe calls are allowed.
    std::vector<std::string> arguments = Arguments;
    std::vector<std::string> environment = MergedEnvironment(Options.Environment);
    const std::vector<char*> argv = NullTerminated(arguments);
    const std::vector<char*> envp = NullTerminated(environment);
    const std::string folder = Options.WorkingFolder.string();
    const pid_t parent = getpid();

    pid_ = fork();
    if (pid_ == -1)
        throw SystemError("fork");
    if (pid_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The death signal covers only a parent that dies after the prctl call; a changed parent
        // id shows that it died before.
        if (getppid() != parent)
            _exit(127);
        // Clears close-on-exec, which would otherwise close the descriptor at the exec.
        if (Options.InheritedFd >= 0)
            fcntl(Options.InheritedFd, F_SETFD, 0);
        if (Options.OutputFd >= 0) {
            dup2(Options.OutputFd, STDOUT_FILENO);
            dup2(Options.OutputFd, STDERR_FILENO);
        }
        if (Options.ErrorFd >= 0)
            dup2(Options.ErrorFd, STDERR_FILENO);
        if (!folder.empty() && chdir(folder.c_str()) != 0)
            _exit(127);
        // Returns only on failure, so a command that cannot be started shows as exit status 127,
        // not as an exception.
        execvpe(argv[0], argv.data(), envp.data());
        _exit(127);
    }
}

TChildProcess::~TChildProcess()
{
    // Once the child is reaped, its process id may belong to another process and must not be
    // signalled.
    if (status_)
        return;
    kill(pid_, SIGTERM);
    if (!WaitForExit(std::chrono::seconds(5))) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

bool TChildProcess::HasEnded() const
{
    // WNOWAIT leaves the child for WaitForExit to reap. waitid also returns 0 while the child
    // runs, so si_pid, zero from the start, tells the two apart.
    siginfo_t ended{};
    return status_
        || (waitid(P_PID, static_cast<id_t>(pid_), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid == pid_);
}

std::optional<int> TChildProcess::WaitForExit(std::chrono::milliseconds Timeout)
{
    const TClock::time_point deadline = TClock::now() + Timeout;
    while (!status_) {
        int status = 0;
        // At least one check is made even with a zero timeout. A child ended by SIGKILL, signal 9,
        // gives 128 + 9 = 137.
        if (waitpid(pid_, &status, WNOHANG) == pid_)
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        else if (TClock::now() >= deadline)
            break;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return status_;
}

TPipe::TPipe()
{
    int ends[2];
    // Close-on-exec keeps both ends out of the children; the copies dup2 makes for standard output
    // do not carry the flag.
    if (pipe2(ends, O_CLOEXEC) != 0)
        throw SystemError("pipe");
    readFd_ = ends[0];
    writeFd_ = ends[1];
}

TPipe::~TPipe()
{
    close(readFd_);
    CloseWriteEnd();
}

void TPipe::CloseWriteEnd()
{
    if (writeFd_ >= 0)
        close(writeFd_);
    writeFd_ = -1;
}

std::string TPipe::ReadAll(std::chrono::milliseconds Timeout)
{
    const TClock::time_point deadline = TClock::now() + Timeout;
    std::string data;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now());
        pollfd readable{readFd_, POLLIN, 0};
        if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) <= 0)
            return data;
        char buffer[4096];
        const ssize_t count = read(readFd_, buffer, sizeof buffer);
        if (count <= 0)
            return data;
        data.append(buffer, static_cast<std::size_t>(count));
    }
}

TOutputFile::TOutputFile(std::string Path)
    : path_(std::move(Path)), fd_(open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600))
{
    if (fd_ < 0)
        throw SystemError("cannot create " + path_);
}

TOutputFile::~TOutputFile()
{
    close(fd_);
    unlink(path_.c_str());
}

std::string TOutputFile::Contents() const
{
    std::string contents;
    const int fd = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return contents;
    char buffer[4096];
    for (ssize_t count; (count = read(fd, buffer, sizeof buffer)) > 0;)
        contents.append(buffer, static_cast<std::size_t>(count));
    close(fd);
    return contents;
}

namespace {

// Waits for Command to end by Deadline into Result, killing it past that.
void AwaitEnd(TChildProcess& Command, TClock::time_point Deadline, TCommandResult& Result)
{
    // Reading may have used up the time; clamped to zero, the wait still picks up a child that has
    // just ended.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - TClock::now());
    if (const std::optional<int> status = Command.WaitForExit(std::max(left, std::chrono::milliseconds(0))))
        Result.ExitStatus = *status;
    else
        Result.Output += "\n(still running after the time allowed, killed)";
}

} // namespace

TCommandResult RunCommand(const std::vector<std::string>& Arguments, const TRunOptions& Options)
{
    const TClock::time_point deadline = TClock::now() + Options.Timeout;
    TCommandResult result{-1, {}};
    TStartOptions start{.Environment = Options.Environment, .WorkingFolder = Options.WorkingFolder};
    if (Options.OutputThroughFile) {
        const TTemporaryFolder folder;
        const TOutputFile output((folder.Path() / "output").string());
        start.OutputFd = output.Fd();
        // Declared last so that it is destroyed first: the child is ended before its file and
        // folder go.
        TChildProcess command(Arguments, start);
        AwaitEnd(command, deadline, result);
        // Goes in front of the note that AwaitEnd may have added.
        result.Output.insert(0, output.Contents());
        return result;
    }
    TPipe output;
    start.OutputFd = output.WriteFd();
    TChildProcess command(Arguments, start);
    // While the test held a write end itself, ReadAll would not see the end of the data and would
    // wait out the whole timeout.
    output.CloseWriteEnd();
    result.Output = output.ReadAll(Options.Timeout);
    AwaitEnd(command, deadline, result);
    return result;
}

TCommandResult RunCommand(const std::vector<std::string>& Arguments, std::chrono::milliseconds Timeout,
                          const std::vector<std::string>& Environment)
{
    return RunCommand(Arguments, {.Timeout = Timeout, .Environment = Environment});
}

std::string RunChecked(const std::vector<std::string>& Arguments, std::chrono::milliseconds Timeout,
                       const std::vector<std::string>& Environment)
{
    TCommandResult result = RunCommand(Arguments, Timeout, Environment);
    if (result.ExitStatus == 0)
        return std::move(result.Output);
    std::string line;
    for (const std::string& argument : Arguments)
        line += (line.empty() ? "" : " ") + argument;
    throw std::runtime_error(line + " failed:\n" + result.Output);
}
