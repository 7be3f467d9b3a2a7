/*
 * Tries four program names in a fixed order and returns the first that PATH resolves, so chromium
 * wins when google-chrome is installed too; with no match it throws Failure instead of returning
 * an empty path.
 */
#include "platform/chromium/browser_program.h"

#include <QStandardPaths>

#include "platform/browser_automation.h"
#include "platform/failure.h"

namespace velmora::chromium {

QString findBrowserProgram() {
    for (const char* name :
         {"chromium", "chromium-browser", "google-chrome-stable", "google-chrome"}) {
        QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!program.isEmpty()) {
            return program;
        }
    }
    throw Failure(kCannotCreateObject,
                  "Cannot start the browser: none of chromium, chromium-browser, "
                  "google-chrome-stable, google-chrome is on PATH");
}

}  // namespace velmora::chromium
