#pragma once

#include <filesystem>
#include <string>

namespace cubeburst {

/// A program that was built beside the tests.
std::filesystem::path BuiltProgram(const std::string& name);

struct ShellResult {
    int status = 0;
    std::string output; // standard output and standard error
};

ShellResult RunShell(const std::string& command);

/// How often a test of random knocks goes round: `usual` times the environment's CUBEBURST_SOAK.
int Rounds(int usual);

} // namespace cubeburst
