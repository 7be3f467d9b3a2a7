/*
 * Finds a browser to start from the registry's App Paths. findBrowserProgram goes through the
 * program names, appPath through the registry roots, and readValue turns a failed read into an
 * empty string, which tells both to go on looking.
 */
#include "platform/win32/win32_browser_program.h"

#include <windows.h>

#include "platform/browser_automation.h"
#include "platform/failure.h"

namespace velmora::win32 {

namespace {

std::string readValue(HKEY root, const std::string& key) {
    char value[MAX_PATH] = {};
    DWORD size = sizeof value;
    // The null value name reads the key's default value. A path too long for the buffer fails and
    // counts as absent.
    if (RegGetValueA(root, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, value, &size) !=
        ERROR_SUCCESS) {
        return {};
    }
    return value;
}

}  // namespace

std::string appPath(const std::string& exe) {
    const std::string key = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\" + exe;
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        std::string program = readValue(root, key);
        if (!program.empty()) {
            return program;
        }
    }
    return {};
}

std::string findBrowserProgram() {
    // The name outranks the root: Edge registered for the machine wins over Chrome registered for
    // the user.
    for (const char* exe : {"msedge.exe", "chrome.exe"}) {
        std::string program = appPath(exe);
        if (!program.empty()) {
            return program;
        }
    }
    throw Failure(
        kCannotCreateObject,
        "Cannot start the browser: neither Microsoft Edge nor Google Chrome is installed");
}

}  // namespace velmora::win32
