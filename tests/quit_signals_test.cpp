// The quit signals in a process of their own whose quit action never returns, as when a quit
// hangs in an audio device that stopped answering: the first signal starts the quit, a second
// joins it, a third ends the process by its default action. A hang-up ignored from the start
// stays ignored.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
using namespace std::chrono_literals;

// Bounds for what happens at once in a working build; they only separate "happens" from "never".
constexpr auto kStartLimit = 60s;
constexpr auto kEndLimit = 20s;
// How long a process that should keep running is watched; a default action ends it far sooner.
constexpr auto kStillRunningWatch = 300ms;

/** The stand-in process, its output read line by line; killed when the test leaves it. */
class HungQuitProcess
{
public:
    explicit HungQuitProcess(bool hangUpIgnored)
    {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return;
        pid = ::fork();
        if (pid == 0)
        {
            // The test process has other threads: only async-signal-safe calls until exec.
            ::dup2(fds[1], STDOUT_FILENO);
            struct sigaction action
            {
            };
            action.sa_handler = hangUpIgnored ? SIG_IGN : SIG_DFL;
            ::sigaction(SIGHUP, &action, nullptr);
            action.sa_handler = SIG_DFL;
            ::sigaction(SIGINT, &action, nullptr);
            ::sigaction(SIGTERM, &action, nullptr);
            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            ::execl(TAMSEL_QUIT_SIGNALS_CHILD_PATH, TAMSEL_QUIT_SIGNALS_CHILD_PATH, (char*) nullptr);
            ::_exit(127);
        }
        ::close(fds[1]);
        output = fds[0];
    }

    ~HungQuitProcess()
    {
        if (pid > 0 && ! status)
        {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        if (output >= 0)
            ::close(output);
    }

    /** Waits up to LIMIT for a line of output. */
    bool printed(const std::string& line, std::chrono::milliseconds limit)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (text.find(line + "\n") == std::string::npos)
        {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd readable { output, POLLIN, 0 };
            if (left.count() <= 0 || ::poll(&readable, 1, (int) left.count()) <= 0)
                return false;
            char buffer[256];
            const auto got = ::read(output, buffer, sizeof(buffer));
            if (got <= 0)
                return false;
            text.append(buffer, (size_t) got);
        }
        return true;
    }

    /** Sends the signal and waits up to LIMIT until the process has taken it: two of the same
        signal pending at once would count as one. */
    bool send(int signalNumber, std::chrono::milliseconds limit = kEndLimit) const
    {
        ::kill(pid, signalNumber);
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (signalPending())
        {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    /** The process's wait status once it ended within LIMIT; nothing while it still runs. */
    std::optional<int> endedWithin(std::chrono::milliseconds limit)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;)
        {
            int waitStatus = 0;
            if (::waitpid(pid, &waitStatus, WNOHANG) == pid)
                return status = waitStatus;
            if (std::chrono::steady_clock::now() >= deadline)
                return std::nullopt;
            std::this_thread::sleep_for(5ms);
        }
    }

    pid_t pid = -1;

private:
    bool signalPending() const
    {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("ShdPnd:", 0) == 0)
                return line.find_first_not_of("0\t ", 7) != std::string::npos;
        return false;
    }

    int output = -1;
    std::string text;
    std::optional<int> status;
};

struct ThreeSignals
{
    int first, second, third;
    const char* why;
};

const ThreeSignals kThreeSignals[] = {
    { SIGTERM, SIGTERM, SIGTERM, "a service manager's repeated SIGTERM" },
    { SIGINT, SIGINT, SIGINT, "Ctrl+C pressed three times" },
    { SIGTERM, SIGHUP, SIGINT, "mixed signals count together; the third one's own action ends it" },
    { SIGHUP, SIGINT, SIGHUP, "a terminal closed during a quit that hangs" },
};
} // namespace

TEST(QuitSignals, ThirdSignalEndsAQuitThatNeverReturnsByItsDefaultAction)
{
    for (const auto& signals : kThreeSignals)
    {
        SCOPED_TRACE(signals.why);
        HungQuitProcess process(false);
        ASSERT_GT(process.pid, 0);
        ASSERT_TRUE(process.printed("ready", kStartLimit));

        ASSERT_TRUE(process.send(signals.first));
        ASSERT_TRUE(process.printed("quitting", kEndLimit)) << "the first signal did not start the quit";
        EXPECT_FALSE(process.endedWithin(kStillRunningWatch)) << "one signal ended the process";

        ASSERT_TRUE(process.send(signals.second));
        EXPECT_FALSE(process.endedWithin(kStillRunningWatch)) << "a second signal ended the process";

        ASSERT_TRUE(process.send(signals.third));
        const auto status = process.endedWithin(kEndLimit);
        ASSERT_TRUE(status) << "the third signal did not end the hanging quit";
        ASSERT_TRUE(WIFSIGNALED(*status)) << "exit status " << WEXITSTATUS(*status);
        EXPECT_EQ(WTERMSIG(*status), signals.third);
    }
}

TEST(QuitSignals, HangUpIgnoredFromTheStartStaysIgnored)
{
    HungQuitProcess process(true);
    ASSERT_GT(process.pid, 0);
    ASSERT_TRUE(process.printed("ready", kStartLimit));

    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(process.send(SIGHUP));
    EXPECT_FALSE(process.printed("quitting", kStillRunningWatch)) << "an ignored SIGHUP started the quit";
    ASSERT_FALSE(process.endedWithin(kStillRunningWatch)) << "an ignored SIGHUP ended the process";

    // The other quit signals still work, and the ignored ones did not count towards the third.
    ASSERT_TRUE(process.send(SIGTERM));
    EXPECT_TRUE(process.printed("quitting", kEndLimit));
    ASSERT_TRUE(process.send(SIGTERM));
    EXPECT_FALSE(process.endedWithin(kStillRunningWatch)) << "ignored hang-ups counted as signals";
}
