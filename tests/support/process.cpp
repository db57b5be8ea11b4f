#include "support/process.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

#include "engine/core/text.h"

namespace cubeburst {

std::filesystem::path BuiltProgram(const std::string& name) {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
}

ShellResult RunShell(const std::string& command) {
    FILE* pipe = popen(("exec 2>&1\n" + command).c_str(), "r");
    if (!pipe) throw std::system_error(errno, std::generic_category(), command);
    ShellResult result;
    for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe))
        result.output += static_cast<char>(c);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

int Rounds(int usual) {
    const char* factor = std::getenv("CUBEBURST_SOAK");
    return usual * ParseInt(factor ? factor : "").value_or(1);
}

} // namespace cubeburst
