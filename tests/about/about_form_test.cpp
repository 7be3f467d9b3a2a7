#include "about/about_form.h"

#include <gtest/gtest.h>

#include "about/app_info.h"
#include "support/fake_about_window.h"
#include "support/fake_monitor_window.h"

namespace velmora {
namespace {

TEST(AboutForm, LoadShowsTheMonitorsCurrentFrameThenTheMetadataInOrder) {
    fake::CallLog log;
    fake::FakeMonitorWindow monitor(log);
    fake::FakeAboutWindow about(log);
    // The tray animation has moved the window's icon on from the design icon.
    monitor.setIcon(fake::frameIcon(5));
    log.clear();

    loadAboutForm(about, monitor.icon());

    EXPECT_EQ(log.calls(),
              (std::vector<std::string>{
                  "setIcon 105",
                  "setPicture 105",
                  "setCaption About Velmora",
                  "setLabelText Version Version 2.0.15",
                  "setLabelText Title Velmora",
                  std::string("setLabelText Description ") + app_info::kComments,
                  "setLabelText Copyright Copyright (c) 2026 Velmora Project",
                  "setLabelText Disclaimer Warning... this application has no warranty nor may "
                  "you assume it does anything.",
              }));
}

}  // namespace
}  // namespace velmora
