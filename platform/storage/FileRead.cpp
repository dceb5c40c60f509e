#include "platform/storage/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

std::string Errno(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

template <class Buffer>
FileRead::Result ReadWhole(const std::string& path, size_t maxBytes, Buffer& out,
                           std::string& error) {
    using Result = FileRead::Result;
    out.clear();
    // O_NONBLOCK: opening a named pipe to read would wait for a writer, possibly for ever, before
    // the check below could refuse it. A regular file reads the same with or without the flag.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        error = Errno("cannot open");
        return missing ? Result::Missing : Result::Refused;
    }
    auto refuse = [&](std::string why) {
        error = std::move(why);
        out.clear();
        ::close(fd);
        return Result::Refused;
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0) return refuse(Errno("cannot look at it"));
    if (!S_ISREG(st.st_mode)) return refuse("not a regular file");
    const std::string tooLarge = "larger than the " + std::to_string(maxBytes) + " bytes allowed";
    if (static_cast<uint64_t>(st.st_size) > maxBytes)
        return refuse("file of " + std::to_string(st.st_size) + " bytes, " + tooLarge);
    // The size is only a hint: the file may change while it is read (and some report 0). One
    // byte more than it says leaves room to see its end; reading past maxBytes means too large.
    out.resize(static_cast<size_t>(st.st_size) + 1);
    size_t got = 0;
    for (;;) {
        if (got == out.size()) {
            if (got > maxBytes) return refuse("grew while being read, " + tooLarge);
            out.resize(std::min(out.size() * 2, maxBytes + 1));
        }
        ssize_t r = ::read(fd, out.data() + got, out.size() - got);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return refuse(Errno("cannot read"));
        if (r == 0) break;
        got += static_cast<size_t>(r);
    }
    out.resize(got);
    ::close(fd);
    return Result::Read;
}

}  // namespace

FileRead::Result FileRead::Whole(const std::string& path, size_t maxBytes,
                                 std::vector<uint8_t>& out, std::string& error) {
    return ReadWhole(path, maxBytes, out, error);
}

FileRead::Result FileRead::Whole(const std::string& path, size_t maxBytes, std::string& out,
                                 std::string& error) {
    return ReadWhole(path, maxBytes, out, error);
}
