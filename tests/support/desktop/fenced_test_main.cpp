// GoogleTest's main for the end-to-end tests of the velmora program: a
// QApplication on the test's X display, and every browser fenced (its own
// network namespace where the system allows one, a short TMPDIR, the
// fenced wrapper first on PATH), so that velmora's search on 9222 sees no
// browser but the test's own.
#include <gtest/gtest.h>

#include <QApplication>

#include "support/desktop/fenced_environment.h"

int main(int argc, char* argv[]) {
    velmora::test::fenceBrowsers();
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    velmora::test::removeTemporaryFolder();
    return result;
}
