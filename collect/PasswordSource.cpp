/*
 * Reads the collector's password, either from a file only its owner may access or from the
 * environment. privateFileBytes opens the file, checks the opened descriptor is a regular file
 * with no group or other permission bits, and reads it with one call; readPassword keeps its first
 * line. Every refusal throws std::runtime_error with a message naming the file.
 */
#include "collect/PasswordSource.h"

#include <QFile>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace collect {

namespace {

// At most this many bytes are read; anything past them is ignored.
constexpr qsizetype kLongestPasswordFile = 4096;

[[noreturn]] void refuse(const QString& text) {
    throw std::runtime_error(text.toStdString());
}

// Closes the descriptor however the read ends.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// The mode is checked on the file that was opened, so it cannot be swapped in between.
QByteArray privateFileBytes(const QString& path) {
    const FileDescriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0)
        refuse(QStringLiteral("cannot read the password file %1: %2")
                   .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        refuse(QStringLiteral("the password file %1 is not a regular file").arg(path));
    // Any group or other bit refuses the file: mode 0600 passes, 0640 and 0604 do not.
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        refuse(QStringLiteral("the password file %1 can be read or changed by other users "
                              "(mode %2); allow only its owner, for example: chmod 600 %1")
                   .arg(path)
                   .arg(status.st_mode & 07777, 4, 8, QChar(u'0')));
    QByteArray bytes(kLongestPasswordFile, '\0');
    // A single read call, so only what it returns is kept.
    const ssize_t read = ::read(file.get(), bytes.data(), std::size_t(bytes.size()));
    if (read < 0)
        refuse(QStringLiteral("cannot read the password file %1: %2")
                   .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    // Cuts the buffer to the bytes actually read, dropping the zero fill.
    bytes.truncate(read);
    return bytes;
}

} // namespace

QString readPassword(const QString& passwordFile) {
    if (!passwordFile.isEmpty()) {
        const QByteArray bytes = privateFileBytes(passwordFile);
        // The part before the first newline, or everything when there is none; a CR before it is
        // chopped, so CR LF files work too.
        const qsizetype end = bytes.indexOf('\n');
        QByteArray line = end < 0 ? bytes : bytes.left(end);
        if (line.endsWith('\r'))
            line.chop(1);
        return QString::fromUtf8(line);
    }
    const QString password = qEnvironmentVariable(kPasswordVariable);
    ::unsetenv(kPasswordVariable);
    return password;
}

} // namespace collect
