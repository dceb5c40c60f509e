#include "platform/storage/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/core/Application.h"
#include "platform/core/Log.h"

namespace {

struct LockState {
    bool tried = false;
    std::string folder;  // the folder the answer is for
    int fd = -1;         // open while the lock is held
    bool mayWrite = true;
};
LockState& L() {
    static LockState s;
    return s;
}

void Release() {
    LockState& s = L();
    // Closing is what lets go: a child forked from this process shares the lock and keeps it
    // while it lives, as a process that took over the launch should.
    if (s.fd >= 0) ::close(s.fd);
    s = LockState{};
}

#ifndef __EMSCRIPTEN__
// Writing goes on without the lock when none can be had: the folder's own writes then say
// whether they fail, and a game that cannot lock should not also lose its progress.
bool Unlockable(const std::string& lockPath, const std::string& why) {
    Log::Warning("Could not lock the data folder (" + lockPath + ": " + why +
                 "); writing to it without the lock, so a second game on it could overwrite "
                 "this one's files");
    return true;
}

bool Take(LockState& s) {
    namespace fs = std::filesystem;
    const std::string lockPath = (fs::path(s.folder) / DataFolderLock::kFileName).string();
    std::error_code ec;
    fs::create_directories(s.folder, ec);
    // Not through a link, and only a regular file: the lock file is opened for writing.
    const int fd = ::open(lockPath.c_str(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) return Unlockable(lockPath, std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Unlockable(lockPath, "not a regular file");
    }
    int r;
    do {
        r = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (r != 0 && errno == EINTR);
    if (r == 0) {
        s.fd = fd;
        return true;
    }
    const int err = errno;
    ::close(fd);
    if (err != EWOULDBLOCK) return Unlockable(lockPath, std::strerror(err));
    Log::Warning("Another game is using the data folder " + s.folder +
                 "; this one plays without writing to it: its progress and stored settings are "
                 "kept in memory only and are lost when it ends");
    return false;
}
#endif

}  // namespace

std::string DataFolderLock::Folder() {
    return Application::persistentDataPath();
}

bool DataFolderLock::MayWrite() {
#ifdef __EMSCRIPTEN__
    // The page has no process of its own to lock against; two tabs are another matter.
    return true;
#else
    const std::string folder = Folder();
    LockState& s = L();
    if (s.tried && s.folder == folder) return s.mayWrite;
    Release();
    s.tried = true;
    s.folder = folder;
    s.mayWrite = Take(s);
    return s.mayWrite;
#endif
}

void DataFolderLock::ResetProcessState() {
    Release();
}
