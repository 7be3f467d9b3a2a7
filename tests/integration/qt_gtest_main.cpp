#include <gtest/gtest.h>

#include <QCoreApplication>

// The integration tests poll on a Qt event loop: the loopback server and
// the processes they start are served by it while a test waits.
int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
