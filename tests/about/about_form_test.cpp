/*
 * Checks what loading the About window writes to it and what its System Info click leads to, using
 * fakes that record their calls as text. The first test compares the whole log of one load, so a
 * missing, extra or reordered call fails it. The second goes through the form, loading twice with
 * different monitor icons before the click.
 */
#include "about/about_form.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "about/app_info.h"
#include "about/sys_info_starter.h"
#include "support/fake_about_window.h"
#include "support/fake_dialogs.h"
#include "support/fake_monitor_window.h"
#include "support/fake_processes.h"
#include "support/fake_sys_info_viewer.h"

namespace velmora {
namespace {

TEST(AboutForm, LoadShowsTheMonitorsCurrentFrameThenTheMetadataInOrder) {
    fake::CallLog log;
    fake::FakeMonitorWindow monitor(log);
    fake::FakeAboutWindow about(log);
    // The tray animation has moved the window's icon on from the design icon.
    monitor.setIcon(fake::frameIcon(5));
    // The monitor records into the same log, so its own icon change must go before the load is
    // compared.
    log.clear();

    loadAboutForm(about, monitor.icon());

    EXPECT_EQ(log.calls(),
              (std::vector<std::string>{
                  "setIcon 105",
                  "setPicture 105",
                  "setCaption About Velmora",
                  std::string("setLabelText Version Version ") + version::kText,
                  "setLabelText Title Velmora",
                  std::string("setLabelText Description ") + app_info::kComments,
                  "setLabelText Copyright Copyright (c) 2026 Velmora Project",
                  "setLabelText Disclaimer Warning... this application has no warranty nor may "
                  "you assume it does anything.",
              }));
}

// The handlers that the dialog backend raises: each load reads the monitor
// window's icon of that moment, and System Info goes through the viewer's
// lookup to the program start.
TEST(AboutForm, EachLoadTakesTheIconOfThatMomentAndSysInfoStartsTheProgram) {
    fake::CallLog log;
    // A log apart from the one counted below keeps the monitor's own icon changes out of the
    // "setIcon 102" and "setIcon 106" counts.
    fake::CallLog monitorLog;
    fake::FakeMonitorWindow monitor(monitorLog);
    fake::FakeSysInfoViewer viewer(log);
    fake::FakeProcesses processes(log);
    fake::FakeDialogs dialogs(log);
    fake::FakeAboutWindow about(log);
    AboutForm form(monitor, viewer, processes, dialogs);

    monitor.setIcon(fake::frameIcon(2));
    form.onLoad(about);
    monitor.setIcon(fake::frameIcon(6));
    form.onLoad(about);

    // Bound by reference: the last count expects the lookup made by the later click to appear in
    // it.
    const std::vector<std::string>& calls = log.calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "setIcon 102"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "setIcon 106"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "setCaption About Velmora"), 2);

    form.onSysInfoClick();
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{kSysInfoUnavailable});
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "sysInfoProgram"), 1);
}

}  // namespace
}  // namespace velmora
