/*
 * Runs a shell command as a child process for a test, which talks to it line by line over two
 * pipes. The constructor forks and keeps one end of each pipe; exitCode closes the input, waits
 * and remembers the result, and the destructor goes through the same path after a SIGTERM.
 */
#pragma once

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/engine/install.h"

namespace ew {

/// A program of this build, quoted for the shell.
inline std::string program(const std::string& name) {
    return "'" + (shareFolder() / "../../bin" / name).string() + "'";
}

/// One shell command, with pipes to its standard input and output. It does not outlive this object or the test.
class Process {
public:
    explicit Process(const std::string& command) {
        int input[2];
        int output[2];
        // Close-on-exec keeps the spare ends out of the command, which would otherwise hold its
        // own input open and never see its end. The copies made by dup2 lose the flag.
        if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0) throw std::runtime_error("no pipes");
        // The command replaces the shell, so id_ names the command itself and a signal reaches it.
        const std::string script = "exec " + command;
        // Writing to a command that has ended then gives an error instead of killing the test.
        std::signal(SIGPIPE, SIG_IGN);
        id_ = fork();
        if (id_ < 0) throw std::runtime_error("cannot start " + command);
        if (id_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            // An ignored signal stays ignored across exec, so the default is put back for the
            // command.
            std::signal(SIGINT, SIG_DFL);
            dup2(input[0], STDIN_FILENO);
            dup2(output[1], STDOUT_FILENO);
            execl("/bin/sh", "sh", "-c", script.c_str(), nullptr);
            _exit(127);
        }
        close(input[0]);
        // While this end stayed open here, reading would never reach the end of the output.
        close(output[1]);
        input_ = fdopen(input[1], "w");
        output_ = fdopen(output[0], "r");
    }
    ~Process() {
        signal(SIGTERM);
        exitCode();
        std::fclose(output_);
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    void writeLine(const std::string& line) {
        std::fprintf(input_, "%s\n", line.c_str());
        std::fflush(input_);
    }
    std::string readLine() { return readUpTo('\n'); }
    std::string readAll() { return readUpTo(EOF); }

    void signal(int number) const {
        // Once waited for, the id may belong to another process.
        if (!exitCode_) kill(id_, number);
    }
    /// Ends its input and waits for it. -1 when a signal killed it.
    int exitCode() {
        if (!exitCode_) {
            std::fclose(input_);
            int status = 0;
            waitpid(id_, &status, 0);
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return *exitCode_;
    }

private:
    std::string readUpTo(int end) {
        std::string text;
        // The end character is dropped. An empty line and the end of the output both give "".
        for (int c = std::fgetc(output_); c != end && c != EOF; c = std::fgetc(output_)) text += static_cast<char>(c);
        return text;
    }

    pid_t id_ = 0;
    std::FILE* input_ = nullptr;
    std::FILE* output_ = nullptr;
    std::optional<int> exitCode_;
};

}  // namespace ew
