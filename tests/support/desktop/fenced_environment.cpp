#include "support/desktop/fenced_environment.h"

#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace velmora::test {

namespace {

// Stays empty unless the folder was created, which removeTemporaryFolder() relies on.
QString temporaryFolder;

// A new network namespace starts with its loopback down. The flags are read first, so that setting
// IFF_UP keeps the others.
bool bringLoopbackUp() {
    const int probe = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (probe < 0) {
        return false;
    }
    ifreq request{};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    bool up = ioctl(probe, SIOCGIFFLAGS, &request) == 0;
    request.ifr_flags |= IFF_UP;
    up = up && ioctl(probe, SIOCSIFFLAGS, &request) == 0;
    close(probe);
    return up;
}

}  // namespace

void fenceBrowsers() {
    // Our own network: no browser of anyone else answers on 9222 here, and
    // ours reach nothing but loopback.
    if (unshare(CLONE_NEWNET) != 0 || !bringLoopbackUp()) {
        std::fprintf(stderr, "note: no private network namespace; sharing the machine's\n");
    }
    char pattern[] = "/tmp/vt.XXXXXX";
    if (mkdtemp(pattern) != nullptr) {
        temporaryFolder = QString::fromLatin1(pattern);
        setenv("TMPDIR", pattern, 1);
        // A kept browser profile of a browser the test starts itself stays
        // in the fence too, never in the user's own state folder.
        setenv("XDG_STATE_HOME", (std::string(pattern) + "/state").c_str(), 1);
    }
    const QString path = QStringLiteral(VELMORA_TEST_SUPPORT_DIR "/fenced-browser:") +
                         QString::fromLocal8Bit(std::getenv("PATH"));
    setenv("PATH", path.toLocal8Bit().constData(), 1);
}

void removeTemporaryFolder() {
    // An empty path would mean the current directory to QDir, which must not be deleted.
    if (!temporaryFolder.isEmpty()) {
        QDir(temporaryFolder).removeRecursively();
    }
}

QString fencedBrowser() {
    return QStringLiteral(VELMORA_TEST_SUPPORT_DIR "/fenced-browser/chromium");
}

QStringList browserTestFlags() {
    QStringList flags = {
        QStringLiteral("--no-first-run"), QStringLiteral("--disable-background-networking"),
        QStringLiteral("--disable-component-update"), QStringLiteral("--disable-sync")};
    // Chromium refuses to start as root with its sandbox on.
    if (geteuid() == 0) {
        flags << QStringLiteral("--no-sandbox") << QStringLiteral("--test-type");
    }
    return flags;
}

}  // namespace velmora::test
