#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace velmora::test {

// A runtime folder of the test's own, mode 0700 as the system makes it,
// named in XDG_RUNTIME_DIR while it lives, so that the programs the test
// starts keep their lock and socket there.
class PrivateRuntimeFolder {
public:
    PrivateRuntimeFolder() : previous_(qgetenv("XDG_RUNTIME_DIR")) {
        QFile::setPermissions(folder_.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", folder_.path().toUtf8());
    }
    ~PrivateRuntimeFolder() {
        if (previous_.isEmpty()) {
            qunsetenv("XDG_RUNTIME_DIR");
        } else {
            qputenv("XDG_RUNTIME_DIR", previous_);
        }
    }
    PrivateRuntimeFolder(const PrivateRuntimeFolder&) = delete;
    PrivateRuntimeFolder& operator=(const PrivateRuntimeFolder&) = delete;

    QString path() const { return folder_.path(); }

private:
    // Short, for the socket's path.
    QTemporaryDir folder_{"/tmp/vr.XXXXXX"};
    QByteArray previous_;
};

}  // namespace velmora::test
