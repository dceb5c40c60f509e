/*
 * Holds posted callbacks in one process-wide queue, each with a due time on the unscaled clock and
 * a sequence number. A pump takes out the due ones, stores the rest back, and then runs the due
 * ones by time. A callback that throws is logged and not retried.
 */
#include "platform/core/MainThread.h"

#include <algorithm>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace {
struct Job {
    double due;
    unsigned long seq;
    std::function<void()> fn;
};
struct Queue {
    std::vector<Job> jobs;
    unsigned long seq = 0;
};
Queue& Q() {
    static Queue q;
    return q;
}
}  // namespace

void MainThread::Post(std::function<void()> fn, float delaySeconds) {
    auto& q = Q();
    q.jobs.push_back({Time::unscaledTimeAsDouble() + (delaySeconds > 0 ? delaySeconds : 0), q.seq++,
                      std::move(fn)});
}

void MainThread::Pump() {
    auto& q = Q();
    if (q.jobs.empty()) return;
    // The small margin lets a job due at this very time run despite rounding.
    const double now = Time::unscaledTimeAsDouble() + 1e-5;
    const unsigned long last = q.seq;  // posted from a continuation: next frame
    std::vector<Job> due;
    std::vector<Job> rest;
    for (auto& j : q.jobs) (j.due <= now && j.seq < last ? due : rest).push_back(std::move(j));
    // Must come before the callbacks run: what they post is appended to q.jobs, and assigning rest
    // later would wipe it out.
    q.jobs = std::move(rest);
    // Stable, so jobs with equal due times run in the order they were posted.
    std::stable_sort(due.begin(), due.end(),
                     [](const Job& a, const Job& b) { return a.due < b.due; });
    for (auto& j : due) {
        try {
            j.fn();
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in a service callback: ") + e.what());
        } catch (...) {
            Log::Error(
                "Exception in a service callback");  // the rest of the due callbacks still run
        }
    }
}

size_t MainThread::pending() {
    return Q().jobs.size();
}

void MainThread::ResetProcessState() {
    Q() = Queue{};
}
