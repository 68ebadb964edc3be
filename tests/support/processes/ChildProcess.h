// SPDX-FileCopyrightText: 2026 Shortest Path maintainers <maintainers@shortest-path.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// How a child process is started besides its command line.
struct TStartOptions {
    // "NAME=value" entries that replace or extend the test's own environment.
    std::vector<std::string> Environment;
    // A descriptor the child keeps open under the same number.
    int InheritedFd = -1;
    // Where the child's standard output and error go; the test's own when -1.
    int OutputFd = -1;
    // Where its standard error goes instead, apart from its output, such as
    // Wine's record of what it does; with the output when -1.
    int ErrorFd = -1;
    // The folder it runs in; the test's own when empty.
    std::filesystem::path WorkingFolder = {};
};

// A process the test starts. It dies with the test: when it goes out of
// scope, and when the test process itself is killed.
class TChildProcess {
public:
    // Arguments[0] is looked up on PATH unless it holds a slash.
    explicit TChildProcess(const std::vector<std::string>& Arguments, const TStartOptions& Options = {});
    ~TChildProcess();
    TChildProcess(const TChildProcess&) = delete;
    TChildProcess& operator=(const TChildProcess&) = delete;

    pid_t Pid() const { return pid_; }

    // The exit status (128 + the signal's number for a killed process), or
    // nothing while it still runs when Timeout is up.
    std::optional<int> WaitForExit(std::chrono::milliseconds Timeout);
    // Whether it has ended, asked without reaping it.
    bool HasEnded() const;

private:
    pid_t pid_;
    std::optional<int> status_;
};

// Both ends of a pipe, each closed when it is no longer needed.
class TPipe {
public:
    TPipe();
    ~TPipe();
    TPipe(const TPipe&) = delete;
    TPipe& operator=(const TPipe&) = delete;

    int WriteFd() const { return writeFd_; }
    // Once the writers have their copy, so that the end of the data shows.
    void CloseWriteEnd();
    // What the writers send until they close their ends or Timeout is up.
    std::string ReadAll(std::chrono::milliseconds Timeout);

private:
    int readFd_;
    int writeFd_;
};

// A file that a child process writes its output to, read back when the
// child fails; removed with the object.
class TOutputFile {
public:
    explicit TOutputFile(std::string Path);
    ~TOutputFile();
    TOutputFile(const TOutputFile&) = delete;
    TOutputFile& operator=(const TOutputFile&) = delete;

    // For TStartOptions::OutputFd.
    int Fd() const { return fd_; }
    std::string Contents() const;

private:
    std::string path_;
    int fd_;
};

struct TCommandResult {
    int ExitStatus;
    std::string Output;
};

// How RunCommand runs a command.
struct TRunOptions {
    // A command that outlives it is killed and reported as failed.
    std::chrono::milliseconds Timeout = std::chrono::seconds(120);
    // "NAME=value" entries added to the test's own environment.
    std::vector<std::string> Environment = {};
    // The folder it runs in; the test's own when empty.
    std::filesystem::path WorkingFolder = {};
    // Its output taken through a file instead of a pipe, and read once it
    // ends: Wine's own processes outlive the command that starts them and
    // would hold a pipe open to their end.
    bool OutputThroughFile = false;
};

// Runs a command to its end and returns what it wrote to standard output and
// error.
TCommandResult RunCommand(const std::vector<std::string>& Arguments, const TRunOptions& Options);
// The same with a time limit and an environment alone.
TCommandResult RunCommand(const std::vector<std::string>& Arguments,
                          std::chrono::milliseconds Timeout = std::chrono::seconds(120),
                          const std::vector<std::string>& Environment = {});

// Runs a command as RunCommand does and returns its output; throws
// std::runtime_error, with the command line and its output, when it fails.
std::string RunChecked(const std::vector<std::string>& Arguments,
                       std::chrono::milliseconds Timeout = std::chrono::seconds(120),
                       const std::vector<std::string>& Environment = {});
