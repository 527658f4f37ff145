#pragma once
// A full disk for one piece of a test: `body` runs in a child process whose
// writes to files fail past `bytes` (the process's file size limit, its
// signal ignored), as they fail on a full disk. The test process itself is
// never limited. What `body` returns comes back to the parent; nothing
// comes back when the child did not finish.
//
// The child is a copy of the test at that moment (windows, fakes and
// files included); it leaves with _exit, so no destructor of that copy
// runs. Its expectations would not reach the test: `body` only reports.
#include <QByteArray>

#include <cerrno>
#include <csignal>
#include <functional>
#include <optional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

inline std::optional<QByteArray> underFileSizeLimit(rlim_t bytes, const std::function<QByteArray()>& body)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return std::nullopt;
    const pid_t child = fork();
    if (child < 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return std::nullopt;
    }
    if (child == 0) {
        close(pipeEnds[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = bytes;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(2);
        const QByteArray told = body();
        for (qsizetype done = 0; done < told.size();) {
            const ssize_t n = write(pipeEnds[1], told.constData() + done, size_t(told.size() - done));
            if (n <= 0)
                _exit(3);
            done += n;
        }
        _exit(0);
    }
    close(pipeEnds[1]);
    QByteArray told;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        told.append(buffer, n);
    }
    close(pipeEnds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return told;
}
