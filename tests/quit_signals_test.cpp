// The quit signals in a process of their own whose quit never returns, as when a quit hangs in
// an audio device that stopped answering: every quit signal within the force bound of the first
// joins the quit, however many, and the second says so on standard error; a signal after the
// bound ends the process by its default action. Once the quit signals are put away, the signals
// act by default again (or stay ignored). A hang-up ignored from the start stays ignored.

#include "support/TestTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Bounds for what happens at once in a working build; they only separate "happens" from "never".
constexpr auto kStartLimit = 60s;
constexpr auto kEndLimit = 20s;
// How long a process that should keep running is watched; a default action ends it far sooner.
constexpr auto kStillRunningWatch = 300ms;

/** The stand-in's force bound: short, to keep the tests quick, but long enough that a burst of
    signals sent one after another lands well within it on a busy machine. */
std::chrono::milliseconds forceBound()
{
    return std::chrono::milliseconds(test_time::scaledMs(1500));
}

/** How long after the first signal was taken a signal is surely past the bound: the handler
    reads the clock just after the signal is taken. */
std::chrono::milliseconds pastTheBound()
{
    return forceBound() + std::chrono::milliseconds(test_time::scaledMs(300));
}

struct StandIn
{
    int ignoredAtStart = 0; // a signal the stand-in inherits as ignored, as under nohup
    bool teardownHangs = false;
};

/** The stand-in process, its standard output and error read line by line; killed when the test
    leaves it, and with the test process when that is killed. */
class HungQuitProcess
{
public:
    explicit HungQuitProcess(StandIn standIn)
    {
        const auto bound = std::to_string(forceBound().count());
        const char* teardown = standIn.teardownHangs ? "--teardown-hangs" : nullptr;
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return;
        const pid_t parent = ::getpid();
        pid = ::fork();
        if (pid == 0)
        {
            // The test process has other threads: only async-signal-safe calls until exec.
            // A ctest time-out kills the test process; the stand-in must not outlive it. This
            // thread forked it, and it is the thread that runs the test.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != parent)
                ::_exit(127); // the test process ended before the line above
            ::dup2(fds[1], STDOUT_FILENO);
            ::dup2(fds[1], STDERR_FILENO);
            struct sigaction action
            {
            };
            for (const int signalNumber : { SIGHUP, SIGINT, SIGTERM })
            {
                action.sa_handler = signalNumber == standIn.ignoredAtStart ? SIG_IGN : SIG_DFL;
                ::sigaction(signalNumber, &action, nullptr);
            }
            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            // Without --teardown-hangs, the null pointer in its place ends the arguments.
            ::execl(TAMSEL_QUIT_SIGNALS_CHILD_PATH, TAMSEL_QUIT_SIGNALS_CHILD_PATH, "--force-after-ms", bound.c_str(),
                    teardown, (char*) nullptr);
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
        const auto deadline = Clock::now() + limit;
        while (text.find(line + "\n") == std::string::npos)
            if (! readMore(deadline))
                return false;
        return true;
    }

    /** Everything the process wrote, once it ended (up to LIMIT for the last of it). */
    const std::string& allOutput(std::chrono::milliseconds limit)
    {
        const auto deadline = Clock::now() + limit;
        while (readMore(deadline))
        {
        }
        return text;
    }

    /** Sends the signal and waits up to LIMIT until the process has taken it: two of the same
        signal pending at once would count as one. */
    bool send(int signalNumber, std::chrono::milliseconds limit = kEndLimit) const
    {
        ::kill(pid, signalNumber);
        const auto deadline = Clock::now() + limit;
        while (signalPending())
        {
            if (Clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    /** The process's wait status once it ended within LIMIT; nothing while it still runs. */
    std::optional<int> endedWithin(std::chrono::milliseconds limit)
    {
        const auto deadline = Clock::now() + limit;
        for (;;)
        {
            int waitStatus = 0;
            if (::waitpid(pid, &waitStatus, WNOHANG) == pid)
                return status = waitStatus;
            if (Clock::now() >= deadline)
                return std::nullopt;
            std::this_thread::sleep_for(5ms);
        }
    }

    pid_t pid = -1;

private:
    bool readMore(Clock::time_point deadline)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd readable { output, POLLIN, 0 };
        if (left.count() <= 0 || ::poll(&readable, 1, (int) left.count()) <= 0)
            return false;
        char buffer[256];
        const auto got = ::read(output, buffer, sizeof(buffer));
        if (got <= 0)
            return false;
        text.append(buffer, (size_t) got);
        return true;
    }

    bool signalPending() const
    {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        for (std::string line; std::getline(status, line);)
        {
            // A signal whose default action ended the process stays pending in what is left.
            if (line.rfind("State:", 0) == 0)
                if (const auto at = line.find_first_not_of("\t ", 6);
                    at != std::string::npos && (line[at] == 'Z' || line[at] == 'X'))
                    return false;
            if (line.rfind("ShdPnd:", 0) == 0)
                return line.find_first_not_of("0\t ", 7) != std::string::npos;
        }
        return false;
    }

    int output = -1;
    std::string text;
    std::optional<int> status;
};

/** The lines of TEXT that contain PART. */
std::vector<std::string> linesWith(const std::string& text, const std::string& part)
{
    std::vector<std::string> found;
    for (size_t start = 0, end; start < text.size(); start = end + 1)
    {
        end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        if (const auto line = text.substr(start, end - start); line.find(part) != std::string::npos)
            found.push_back(line);
    }
    return found;
}

struct BurstThenLateSignal
{
    std::vector<int> burst;
    int late;
    const char* why;
};

const BurstThenLateSignal kBursts[] = {
    { { SIGTERM, SIGTERM, SIGTERM }, SIGTERM, "a service manager's repeated SIGTERM" },
    { { SIGINT, SIGHUP, SIGHUP },
      SIGHUP,
      "Ctrl+C, then the terminal closed: a hang-up from bash and one from the kernel" },
    { { SIGINT, SIGINT, SIGINT, SIGINT, SIGINT }, SIGINT, "Ctrl+C pressed again and again during a slow quit" },
    { { SIGHUP }, SIGTERM, "the bound runs from the first signal: a second one after it is enough" },
};
} // namespace

TEST(QuitSignals, SignalsWithinTheBoundJoinTheQuitAndOneAfterItEndsTheProcessByItsDefaultAction)
{
    char boundText[32];
    std::snprintf(boundText, sizeof(boundText), "%g", (double) forceBound().count() / 1000.0);
    for (const auto& signals : kBursts)
    {
        SCOPED_TRACE(signals.why);
        HungQuitProcess process({});
        ASSERT_GT(process.pid, 0);
        ASSERT_TRUE(process.printed("ready", kStartLimit));

        const auto burstStart = Clock::now();
        ASSERT_TRUE(process.send(signals.burst[0]));
        const auto firstTaken = Clock::now();
        ASSERT_TRUE(process.printed("quitting", kEndLimit)) << "the first signal did not start the quit";
        for (size_t i = 1; i < signals.burst.size(); ++i)
            ASSERT_TRUE(process.send(signals.burst[i]));
        ASSERT_LT(Clock::now() - burstStart, forceBound())
            << "the burst itself outlasted the bound: too busy a machine";
        EXPECT_FALSE(process.endedWithin(kStillRunningWatch)) << "a signal within the bound ended the process";

        std::this_thread::sleep_until(firstTaken + pastTheBound());
        ASSERT_TRUE(process.send(signals.late));
        const auto status = process.endedWithin(kEndLimit);
        ASSERT_TRUE(status) << "a signal after the bound did not end the hanging quit";
        ASSERT_TRUE(WIFSIGNALED(*status)) << "exit status " << WEXITSTATUS(*status);
        EXPECT_EQ(WTERMSIG(*status), signals.late);

        // One notice, from the second signal: that the settings are being saved and that a
        // signal the bound after the first ends the application at once.
        const auto& output = process.allOutput(kEndLimit);
        const auto notices = linesWith(output, "settings");
        ASSERT_EQ(notices.size(), signals.burst.size() > 1 ? 1u : 0u) << output;
        if (notices.empty())
            continue;
        EXPECT_NE(notices[0].find("Saving the settings"), std::string::npos) << notices[0];
        EXPECT_NE(notices[0].find(std::string(boundText) + " s or more after the first ends the application at once"),
                  std::string::npos)
            << notices[0];
        EXPECT_GT(output.find(notices[0]), output.find("quitting\n")) << "the first signal wrote the notice";
    }
}

TEST(QuitSignals, HangUpIgnoredFromTheStartStaysIgnored)
{
    HungQuitProcess process({ SIGHUP });
    ASSERT_GT(process.pid, 0);
    ASSERT_TRUE(process.printed("ready", kStartLimit));

    const auto start = Clock::now();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(process.send(SIGHUP));
    EXPECT_FALSE(process.printed("quitting", kStillRunningWatch)) << "an ignored SIGHUP started the quit";
    ASSERT_FALSE(process.endedWithin(kStillRunningWatch)) << "an ignored SIGHUP ended the process";

    // The other quit signals still work, and the ignored ones did not start the bound.
    std::this_thread::sleep_until(start + pastTheBound());
    ASSERT_TRUE(process.send(SIGTERM));
    EXPECT_TRUE(process.printed("quitting", kEndLimit));
    ASSERT_TRUE(process.send(SIGTERM));
    EXPECT_FALSE(process.endedWithin(kStillRunningWatch)) << "ignored hang-ups counted as signals";
}

namespace
{
struct AfterTheQuitSignals
{
    int ignoredAtStart;
    int signal;
    bool ends;
    const char* why;
};

const AfterTheQuitSignals kAfterTheQuitSignals[] = {
    { 0, SIGINT, true, "JUCE's keyboard-break handler had SIGINT before; nothing reads its flag any more" },
    { SIGTERM, SIGTERM, false, "a SIGTERM ignored at set-up stays ignored" },
    { SIGHUP, SIGHUP, false, "a hang-up ignored at set-up (nohup) stays ignored" },
};
} // namespace

TEST(QuitSignals, OncePutAwayTheSignalsActByDefaultOrStayIgnoredWhileTheRestOfTheTeardownHangs)
{
    for (const auto& row : kAfterTheQuitSignals)
    {
        SCOPED_TRACE(row.why);
        HungQuitProcess process({ row.ignoredAtStart, true });
        ASSERT_GT(process.pid, 0);
        ASSERT_TRUE(process.printed("ready", kStartLimit));
        ASSERT_TRUE(process.send(SIGINT));
        ASSERT_TRUE(process.printed("torn down", kEndLimit));

        ASSERT_TRUE(process.send(row.signal));
        const auto status = process.endedWithin(row.ends ? std::chrono::milliseconds(kEndLimit) : kStillRunningWatch);
        if (! row.ends)
        {
            EXPECT_FALSE(status) << "the ignored signal ended the process";
            continue;
        }
        ASSERT_TRUE(status) << "the signal did not end a teardown that hangs";
        ASSERT_TRUE(WIFSIGNALED(*status)) << "exit status " << WEXITSTATUS(*status);
        EXPECT_EQ(WTERMSIG(*status), row.signal);
    }
}
