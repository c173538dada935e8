#pragma once

// Temp folders and a way to run the game-host program for the host's tests.

#include <fcntl.h>
#include <stdlib.h>  // environ
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/platform/TempDir.h"

namespace hosttest {

using platformtest::readFile;
using platformtest::TempDir;
using platformtest::writeFile;

struct Run {
    int exitCode = -1;  // -1: did not exit normally
    std::string out;
    std::string err;
};

// Runs game-host with the arguments; its output goes through files in dir. env entries
// ("NAME=value", or "NAME=" to remove it) change the inherited environment.
inline Run runHost(const TempDir& dir, const std::vector<std::string>& args,
                   const std::vector<std::string>& env = {}) {
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        for (const std::string& change : env)
            replaced = replaced ||
                       entry.compare(0, change.find('=') + 1, change, 0, change.find('=') + 1) == 0;
        if (!replaced) environment.push_back(entry);
    }
    for (const std::string& change : env)
        if (change.back() != '=') environment.push_back(change);
    std::vector<char*> cenv;
    for (std::string& e : environment) cenv.push_back(e.data());
    cenv.push_back(nullptr);

    const std::string outPath = dir / "host.out";
    const std::string errPath = dir / "host.err";
    std::vector<std::string> argv = {GAME_HOST_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargs;
    for (std::string& a : argv) cargs.push_back(a.data());
    cargs.push_back(nullptr);
    Run run;
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0) ::_exit(126);
        ::dup2(out, 1);
        ::dup2(err, 2);
        ::execve(cargs[0], cargs.data(), cenv.data());
        ::_exit(127);
    }
    if (pid < 0) return run;
    int status = 0;
    if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    run.out = readFile(outPath);
    run.err = readFile(errPath);
    return run;
}

}  // namespace hosttest
