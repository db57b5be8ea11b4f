#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace cubeburst {

/// A program that was built beside the tests.
std::filesystem::path BuiltProgram(const std::string& name);

struct ShellResult {
    int status = 0;
    std::string output; // standard output and standard error
};

ShellResult RunShell(const std::string& command);

/// A program started beside the test, which the test talks to a line at a time. It is killed if it
/// still runs at the end.
class RunningProgram {
public:
    /// Standard error goes to `errors`. Its environment is the test's, with these settings
    /// ("NAME=value") in place of its own.
    RunningProgram(const std::vector<std::string>& arguments, const std::filesystem::path& errors,
                   const std::vector<std::string>& settings = {});
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;
    ~RunningProgram();

    void Send(std::string_view line);
    /// The next line of its output, without the line break; empty at its end.
    std::string ReadLine();
    void CloseInput();
    /// Its exit status, once it has ended within `limit`.
    std::optional<int> WaitForExit(std::chrono::milliseconds limit);
    /// Its resident memory, from the system's count.
    long ResidentKilobytes() const;

private:
    pid_t id = -1;
    FILE* input = nullptr;
    FILE* output = nullptr;
};

/// How often a test of random knocks goes round: `usual` times the environment's CUBEBURST_SOAK.
int Rounds(int usual);

} // namespace cubeburst
