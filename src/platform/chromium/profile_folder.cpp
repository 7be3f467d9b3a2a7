#include "platform/chromium/profile_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/browser_automation.h"
#include "platform/failure.h"

namespace velmora::chromium {

namespace {

constexpr const char* kProfilePrefix = "velmora-profile-";
// In the profile folder: locked by the Velmora that owns the folder.
const QString kOwnerLockName = QStringLiteral("velmora.lock");

}  // namespace

void ProfileFolder::removeAbandoned() {
    const QDir temporary(QDir::tempPath());
    const QStringList names = temporary.entryList({QString(kProfilePrefix) + QStringLiteral("*")},
                                                  QDir::Dirs | QDir::Hidden | QDir::NoSymLinks);
    for (const QString& name : names) {
        const QString folder = temporary.filePath(name);
        struct stat status {};
        if (lstat(QFile::encodeName(folder).constData(), &status) != 0 ||
            !S_ISDIR(status.st_mode) || status.st_uid != geteuid()) {
            continue;
        }
        const int lock = open(QFile::encodeName(folder + '/' + kOwnerLockName).constData(),
                              O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (lock < 0) {
            continue;
        }
        if (flock(lock, LOCK_EX | LOCK_NB) == 0) {
            QDir(folder).removeRecursively();
        }
        ::close(lock);
    }
}

std::unique_ptr<ProfileFolder> ProfileFolder::make() {
    // mkdtemp makes the folder readable by its owner only (mode 0700).
    QTemporaryDir profile(QDir::tempPath() + QStringLiteral("/") + kProfilePrefix +
                          QStringLiteral("XXXXXX"));
    if (!profile.isValid()) {
        throw Failure(kCannotCreateObject, "Cannot start the browser: no profile folder: " +
                                               profile.errorString().toStdString());
    }
    // The lock goes when this process does, however it ends: a folder whose
    // lock is free has lost its owner.
    const int lock = open(QFile::encodeName(profile.path() + '/' + kOwnerLockName).constData(),
                          O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock < 0 || flock(lock, LOCK_EX | LOCK_NB) != 0) {
        if (lock >= 0) {
            ::close(lock);
        }
        throw Failure(kCannotCreateObject,
                      "Cannot start the browser: cannot lock the profile folder");
    }
    profile.setAutoRemove(false);
    return std::unique_ptr<ProfileFolder>(new ProfileFolder(profile.path(), lock));
}

ProfileFolder::ProfileFolder(const QString& path, int ownerLock)
    : path_(path), ownerLock_(ownerLock) {}

ProfileFolder::~ProfileFolder() {
    ::close(ownerLock_);
}

bool ProfileFolder::empty() {
    bool empty = true;
    const auto entries = QDir(path_).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                   QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        if (entry.fileName() == kOwnerLockName) {
            continue;
        }
        // A link is removed itself, never what it leads to.
        const bool removed = entry.isDir() && !entry.isSymLink()
                                 ? QDir(entry.filePath()).removeRecursively()
                                 : QFile::remove(entry.filePath());
        empty = empty && removed;
    }
    return empty;
}

bool ProfileFolder::remove() {
    // The lock goes last: a folder that cannot be emptied stays one that
    // the next start's sweep knows for abandoned.
    if (empty()) {
        QFile::remove(path_ + '/' + kOwnerLockName);
        QDir().rmdir(path_);
    }
    return !QFileInfo::exists(path_);
}

}  // namespace velmora::chromium
