#include "platform/storage/AppendFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

bool AppendFile::Append(const std::string& path, std::string_view bytes, std::string& error) {
    // O_NOFOLLOW refuses a link in the last place of the path (ELOOP); O_NONBLOCK keeps a named
    // pipe from holding the game on the open until the check below refuses it.
    const int fd = ::open(
        path.c_str(),
        O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = errno == ELOOP ? std::string("a symbolic link, not followed")
                               : std::string("cannot open: ") + std::strerror(errno);
        return false;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (!ok) error = "not a regular file";
    for (size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? std::string("cannot write: ") + std::strerror(errno)
                          : std::string("cannot write: no byte was taken");
            ok = false;
        } else {
            done += static_cast<size_t>(n);
        }
    }
    if (::close(fd) != 0 && ok) {
        error = std::string("cannot close: ") + std::strerror(errno);
        ok = false;
    }
    return ok;
}
