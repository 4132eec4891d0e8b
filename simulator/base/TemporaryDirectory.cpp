#include "simulator/base/TemporaryDirectory.h"

#include "simulator/base/EngineErrors.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace sim {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Why the directory cannot hold the user's files, or "" when it can. The checks look at the
// opened directory itself, never a second time at its name, so nothing can be swapped in
// between; without O_NOFOLLOW a planted link would be followed to wherever it points.
std::string distrust(const std::string& dir) {
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error != ELOOP && error != ENOTDIR)
            return std::string("cannot be opened (") + std::strerror(error) + ")";
        // Refused either way; the name is looked at again only to say why.
        struct stat entry {};
        return lstat(dir.c_str(), &entry) == 0 && S_ISLNK(entry.st_mode) ? "is a symbolic link"
                                                                         : "is not a directory";
    }
    struct stat info {};
    const bool known = fstat(fd, &info) == 0;
    close(fd);
    if (!known)
        return "cannot be examined";
    if (info.st_uid != geteuid())
        return "belongs to another user";
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return "is writable by other users";
    return {};
}

} // namespace

PrivateDirectory temporaryDirectory() {
    // Two threads asking at once must not make two fresh directories.
    static std::mutex choosing;
    const std::lock_guard lock(choosing);
    const std::string temp = environment("TEMP");
    if (!temp.empty())
        return {temp, {}};
    std::string base = environment("TMPDIR");
    if (base.empty())
        base = "/tmp";
    const std::string usual = base + "/farrowdale-" + std::to_string(getuid());
    // An existing entry is examined, not trusted; EEXIST is the usual case after the first run.
    mkdir(usual.c_str(), 0700);
    const std::string reason = distrust(usual);
    if (reason.empty())
        return {usual, {}};
    std::string fresh = usual + "-XXXXXX";
    if (!mkdtemp(fresh.data()))
        throw errors::temporaryDirectoryUnusable(usual, reason);
    // The isql stand-in runs as a child: it must find sim:NAME in the same place.
    setenv("TEMP", fresh.c_str(), 1);
    return {fresh, "The temporary directory " + usual + " " + reason +
                       ": this run keeps its files in " + fresh + "."};
}

} // namespace sim
