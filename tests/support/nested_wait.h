#pragma once

#include <QEventLoop>
#include <QTimer>
#include <functional>

namespace velmora::test {

// A wait such as a switch's for the browser: a nested event loop that ends
// after `milliseconds` by its timer, delivering what arrives meanwhile.
inline std::function<void()> nestedWait(int milliseconds) {
    return [milliseconds] {
        QEventLoop wait;
        QTimer::singleShot(milliseconds, &wait, &QEventLoop::quit);
        wait.exec();
    };
}

}  // namespace velmora::test
