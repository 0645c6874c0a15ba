/*
 * Spreads the jobs over forked child processes and gathers their results through one pipe per
 * child, as one line of JSON per job. Each line carries the job's index, so results may arrive in
 * any order and still land in the right slot. The parent polls the pipes, cuts the bytes into
 * lines and stores what parses, and it reaps the children once the reading ends. Each slot starts
 * as an error, so a result that never arrives needs no handling of its own.
 */
#include "app/BalanceWorkers.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace app {

namespace {

// A write may take only part of the text, so the loop goes on from what was written. An
// interrupted call is repeated; any other failure gives false.
bool WriteAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// In the child: every job of this worker's share, one JSON line each.
[[noreturn]] void Work(const BalanceSettings& settings, const std::vector<BalanceJob>& jobs,
                       std::size_t first, std::size_t stride, int fd) {
    // Shares are interleaved: with 10 jobs and a stride of 4, the worker that starts at 1 plays
    // jobs 1, 5 and 9.
    for (std::size_t i = first; i < jobs.size(); i += stride) {
        const BalanceResult result = PlayBalanceRun(settings, jobs[i]);
        // The dump escapes line breaks inside strings, so the newline added here is the only one
        // and marks the end of the record.
        if (!WriteAll(fd, nlohmann::json{{"index", i}, {"result", result.ToJson()}}.dump() + "\n")) {
            ::_exit(1);
        }
    }
    ::close(fd);
    // The parent's buffers and static objects are not this process's to flush or destroy.
    ::_exit(0);
}

// The parent's side of one child. The fd turns to -1 when its pipe has ended, and pending holds
// the start of a line whose rest has not come yet.
struct Worker {
    pid_t pid = -1;
    int fd = -1;
    std::string pending;
};

} // namespace

std::vector<BalanceResult> RunBalanceJobs(const BalanceSettings& settings,
                                          const std::vector<BalanceJob>& jobs, int workers,
                                          const std::function<void(std::size_t, std::size_t)>& progress) {
    std::vector<BalanceResult> results(jobs.size());
    std::vector<bool> arrived(jobs.size(), false);
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        results[i].job = jobs[i];
        results[i].outcome = "error";
    }
    // At least one worker and no more than there are jobs: 8 workers for 3 jobs become 3, and no
    // jobs still give 1, which exits at once.
    const std::size_t count = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(workers, 1)), 1,
                                                      std::max<std::size_t>(jobs.size(), 1));
    // Text left in the buffers would be copied into each child and could be printed twice.
    std::cout.flush();
    std::cerr.flush();
    std::vector<Worker> pool;
    for (std::size_t w = 0; w < count; ++w) {
        int fds[2];
        // The workers already started keep their shares; the jobs of those not started stay
        // errors.
        if (::pipe(fds) != 0) {
            break;
        }
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            // A child inherits the read ends of the earlier pipes. Closing them leaves the parent
            // as the only reader of each.
            for (const Worker& other : pool) {
                ::close(other.fd);
            }
            Work(settings, jobs, w, count, fds[1]);
        }
        ::close(fds[1]);
        if (pid < 0) {
            ::close(fds[0]);
            break;
        }
        // The parent has closed its copy of the write end, so the pipe reports its end as soon as
        // the child exits.
        pool.push_back({pid, fds[0], {}});
    }
    std::size_t done = 0;
    std::vector<pollfd> watched;
    while (true) {
        watched.clear();
        for (const Worker& worker : pool) {
            if (worker.fd >= 0) {
                watched.push_back({worker.fd, POLLIN, 0});
            }
        }
        if (watched.empty()) {
            break;
        }
        // Waits without a time limit. An interrupted poll leaves every revents at 0, so the loop
        // below reads nothing and the next round polls again.
        if (::poll(watched.data(), watched.size(), -1) < 0 && errno != EINTR) {
            break;
        }
        for (Worker& worker : pool) {
            const auto it = std::find_if(watched.begin(), watched.end(),
                                         [&](const pollfd& p) { return p.fd == worker.fd; });
            // A hang-up counts as an event too, so what a finished child left in the pipe is still
            // read before the end is seen.
            if (worker.fd < 0 || it == watched.end() || it->revents == 0) {
                continue;
            }
            char buffer[65536];
            const ssize_t n = ::read(worker.fd, buffer, sizeof buffer);
            if (n <= 0) {
                if (n < 0 && errno == EINTR) {
                    continue;
                }
                ::close(worker.fd);
                worker.fd = -1;
                continue;
            }
            // Reads do not stop at line ends: one may bring several lines or part of one, so an
            // unfinished tail waits here for the next read.
            worker.pending.append(buffer, static_cast<std::size_t>(n));
            for (std::size_t end = worker.pending.find('\n'); end != std::string::npos;
                 end = worker.pending.find('\n')) {
                // With exceptions turned off, a broken line gives a discarded value, which is not
                // an object and is skipped.
                const nlohmann::json line =
                    nlohmann::json::parse(worker.pending.substr(0, end), nullptr, false);
                worker.pending.erase(0, end + 1);
                if (!line.is_object() || !line.contains("index")) {
                    continue;
                }
                const auto index = line["index"].get<std::size_t>();
                // An index out of range or a second result for the same job is dropped, so done
                // counts each job at most once.
                if (index >= results.size() || arrived[index]) {
                    continue;
                }
                try {
                    results[index] = BalanceResult::FromJson(line["result"]);
                } catch (const nlohmann::json::exception&) {
                    continue; // stays an error
                }
                arrived[index] = true;
                ++done;
                progress(done, jobs.size());
            }
        }
    }
    for (const Worker& worker : pool) {
        int status = 0;
        ::waitpid(worker.pid, &status, 0);
    }
    return results;
}

} // namespace app
