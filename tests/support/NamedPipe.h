#pragma once
// Named pipes for tests of code that must not wait on one. Opening a pipe to read waits until
// someone opens it to write, so code that does so would hang a test for ever; these helpers make
// such a test fail instead.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>

namespace namedpipe {

inline bool Make(const std::string& path) {
    return ::mkfifo(path.c_str(), 0600) == 0;
}

// Runs `work` on a thread of its own and says whether it returned by itself. Code that is right
// returns at once; the bound only decides when to stop waiting for code that is stuck on the pipe
// at `path`, which is then opened for writing and closed until `work` returns (a waiting open or
// read goes on with an empty input), so the test fails rather than hangs.
inline bool ReturnsWithoutTheOtherEnd(const std::string& path, const std::function<void()>& work,
                                      int otherEnd,
                                      std::chrono::seconds bound = std::chrono::seconds(10)) {
    auto done = std::async(std::launch::async, work);
    const bool returned = done.wait_for(bound) == std::future_status::ready;
    // A stuck reader is freed by a writer that goes at once (the read sees the end); a stuck
    // writer needs a reader that stays and drains, or its write would break the pipe.
    int reader = -1;
    while (done.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
        if (otherEnd == O_RDONLY) {
            if (reader < 0) reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            char sink[4096];
            while (reader >= 0 && ::read(reader, sink, sizeof sink) > 0) {
            }
        } else if (int fd = ::open(path.c_str(), otherEnd | O_NONBLOCK | O_CLOEXEC); fd >= 0) {
            ::close(fd);
        }
    }
    done.get();
    if (reader >= 0) ::close(reader);
    return returned;
}

// For code that reads from the pipe: a stuck reader is freed by a writer.
inline bool ReturnsWithoutAWriter(const std::string& path, const std::function<void()>& work,
                                  std::chrono::seconds bound = std::chrono::seconds(10)) {
    return ReturnsWithoutTheOtherEnd(path, work, O_WRONLY, bound);
}

// For code that writes to the pipe: a stuck writer is freed by a reader.
inline bool ReturnsWithoutAReader(const std::string& path, const std::function<void()>& work,
                                  std::chrono::seconds bound = std::chrono::seconds(10)) {
    return ReturnsWithoutTheOtherEnd(path, work, O_RDONLY, bound);
}

}  // namespace namedpipe
