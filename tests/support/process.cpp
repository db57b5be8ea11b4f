/*
 * Runs other programs for the tests, either a shell command to its end or a child that is talked
 * to over two pipes. RunningProgram writes lines to the child's standard input and reads its
 * standard output, blocking until a line or the end arrives. Its `id` is positive only while there
 * is a child to reap, and its destructor relies on that.
 */
#include "support/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/core/text.h"

namespace cubeburst {

std::filesystem::path BuiltProgram(const std::string& name) {
    // The link names the running test program itself, so the result does not depend on the working
    // directory.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
}

ShellResult RunShell(const std::string& command) {
    // popen passes on standard output only. The exec line redirects standard error for the whole
    // shell, so it covers each command that follows, not just the last.
    FILE* pipe = popen(("exec 2>&1\n" + command).c_str(), "r");
    if (!pipe) throw std::system_error(errno, std::generic_category(), command);
    ShellResult result;
    for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe))
        result.output += static_cast<char>(c);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

RunningProgram::RunningProgram(const std::vector<std::string>& arguments,
                               const std::filesystem::path& errors,
                               const std::vector<std::string>& settings) {
    std::array<int, 2> toChild{};
    std::array<int, 2> fromChild{};
    // Close-on-exec keeps the child from inheriting the spare pipe ends; the copies made by dup2
    // lack the flag and survive. A child holding the write end of its own input would never see
    // that input end.
    if (pipe2(toChild.data(), O_CLOEXEC) != 0 || pipe2(fromChild.data(), O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> environment;
    const auto named = [](std::string_view setting) {
        return setting.substr(0, setting.find('='));
    };
    // Leaves out inherited variables that `settings` names, so no name comes twice: with A=1
    // inherited and A=2 given, the child gets only A=2.
    for (char** inherited = environ; *inherited; ++inherited) {
        if (std::ranges::none_of(settings, [&](const std::string& setting) {
                return named(setting) == named(*inherited);
            }))
            environment.push_back(*inherited);
    }
    for (const std::string& setting : settings)
        environment.push_back(const_cast<char*>(setting.c_str()));
    environment.push_back(nullptr);
    // posix_spawn returns its error number, so the calls before the check below cannot overwrite
    // it.
    const int failed =
        posix_spawn(&id, argv[0], &actions, nullptr, argv.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    // While the test kept this write end open, ReadLine would wait forever after the child's exit.
    close(fromChild[1]);
    input = fdopen(toChild[1], "w");
    output = fdopen(fromChild[0], "r");
    if (failed != 0) throw std::system_error(failed, std::generic_category(), arguments.at(0));
}

RunningProgram::~RunningProgram() {
    if (input) fclose(input);
    if (id > 0) {
        kill(id, SIGKILL);
        waitpid(id, nullptr, 0);
    }
    fclose(output);
}

void RunningProgram::Send(std::string_view line) {
    fmt::print(input, "{}\n", line);
    std::fflush(input);
}

std::string RunningProgram::ReadLine() {
    std::string line;
    for (int c = std::fgetc(output); c != EOF && c != '\n'; c = std::fgetc(output))
        line += static_cast<char>(c);
    return line;
}

// The child sees the end of its input. Send must not follow, as `input` is null from here on.
void RunningProgram::CloseInput() {
    fclose(std::exchange(input, nullptr));
}

std::optional<int> RunningProgram::WaitForExit(std::chrono::milliseconds limit) {
    const auto giveUpAt = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(id, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= giveUpAt) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Forgets the reaped process, so the destructor cannot kill another one that was given the
    // same number.
    id = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

long RunningProgram::ResidentKilobytes() const {
    std::ifstream status(fmt::format("/proc/{}/status", id));
    for (std::string line; std::getline(status, line);) {
        // Skips the six characters of the label; strtol passes over the blanks and stops at the
        // unit.
        if (line.starts_with("VmRSS:")) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

int Rounds(int usual) {
    const char* factor = std::getenv("CUBEBURST_SOAK");
    // A usual 50 with a factor of 4 gives 200; a value that does not parse counts as 1.
    return usual * ParseInt(factor ? factor : "").value_or(1);
}

} // namespace cubeburst
