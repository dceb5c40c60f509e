#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

namespace {

std::function<void(const std::string&)>& OnWritten() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

std::atomic<bool>& FlushToDisk() {
    static std::atomic<bool> flush{true};
    return flush;
}

std::string Errno(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// A temporary file of this writer's own beside `path`: two processes writing at once must not
// share one. O_EXCL refuses a name already taken (by another writer, or left by a crash), and the
// next one is tried.
int CreateTemporary(const std::string& path, mode_t mode, std::string& temp) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = path + std::string(AtomicFile::kTempSuffix) + std::to_string(::getpid()) + "-" +
               std::to_string(counter++);
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool WriteAll(int fd, const uint8_t* data, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, data, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

// A writer killed before its rename leaves its temporary behind, and a game saved often and
// killed often (the system ends apps at will) would pile them up, each as large as the file.
// Those whose writer is gone are removed; a live writer's, this process's own included, is left.
void RemoveAbandoned(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    const std::string prefix = target.filename().string() + std::string(AtomicFile::kTempSuffix);
    std::error_code ec;
    fs::directory_iterator it(target.parent_path().empty() ? "." : target.parent_path(), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        const std::string rest = name.substr(prefix.size());
        const size_t dash = rest.find('-');
        if (dash == 0 || dash == std::string::npos) continue;
        pid_t writer = 0;
        for (size_t i = 0; i < dash; ++i) {
            if (rest[i] < '0' || rest[i] > '9' || writer > 1000000000) {
                writer = 0;
                break;
            }
            writer = writer * 10 + (rest[i] - '0');
        }
        if (writer <= 0 || writer == ::getpid()) continue;
        if (::kill(writer, 0) != 0 && errno == ESRCH) ::unlink(it->path().c_str());
    }
}

void SyncFolder(const std::filesystem::path& folder) {
    // Makes the rename itself durable. Some file systems cannot sync a folder; the file is whole
    // either way, so a failure here is not a failed write.
    int dfd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return;
    ::fsync(dfd);
    ::close(dfd);
}

}  // namespace

bool AtomicFile::Write(const std::string& path, std::span<const uint8_t> bytes, std::string& error,
                       const AtomicWriteOptions& options) {
    auto stop = [&](std::string_view stage) { return options.stopAt && options.stopAt(stage); };
    // A rename replaces whatever has the name: a device, a pipe, or a symlink someone placed there
    // would be swapped for a plain file. Only a regular file (or nothing) is replaced; lstat so
    // that a symlink is seen as one.
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        error = path + " exists and is not a regular file; not replaced";
        return false;
    }
    RemoveAbandoned(path);
    std::string temp;
    int fd = CreateTemporary(path, options.ownerOnly ? 0600 : 0666, temp);
    if (fd < 0) {
        error = Errno("cannot create a temporary file beside " + path);
        return false;
    }
    auto fail = [&](const std::string& what) {
        error = Errno(what);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    };
    // Written in two parts so that a test can stop the write with half a file on disk.
    const size_t half = bytes.size() / 2;
    if (!WriteAll(fd, bytes.data(), half)) return fail("cannot write " + temp);
    if (stop("partial")) return ::close(fd), false;
    if (!WriteAll(fd, bytes.data() + half, bytes.size() - half))
        return fail("cannot write " + temp);
    if (stop("written")) return ::close(fd), false;
    const bool flush = FlushToDisk().load(std::memory_order_relaxed);
    if (flush && ::fsync(fd) != 0) return fail("cannot flush " + temp + " to disk");
    if (::close(fd) != 0) {
        error = Errno("cannot close " + temp);
        ::unlink(temp.c_str());
        return false;
    }
    if (stop("synced")) return false;
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = Errno("cannot rename " + temp + " over " + path);
        ::unlink(temp.c_str());
        return false;
    }
    if (stop("renamed")) return false;
    if (flush) SyncFolder(std::filesystem::path(path).parent_path());
    if (OnWritten()) OnWritten()(path);
    return true;
}

void AtomicFile::SetFlushToDisk(bool flush) {
    FlushToDisk().store(flush, std::memory_order_relaxed);
}

bool AtomicFile::flushToDisk() {
    return FlushToDisk().load(std::memory_order_relaxed);
}

void AtomicFile::SetOnWritten(std::function<void(const std::string& path)> hook) {
    OnWritten() = std::move(hook);
}

bool AtomicFile::Write(const std::string& path, std::string_view text, std::string& error,
                       const AtomicWriteOptions& options) {
    return Write(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), error,
                 options);
}
