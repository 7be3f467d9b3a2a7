#pragma once

#include "platform/dialogs.h"
#include "support/call_log.h"

namespace velmora::fake {

// The About dialog without a screen: it logs each call in order
// ("setIcon 105", "setLabelText Title Velmora").
class FakeAboutWindow : public AboutWindow {
public:
    explicit FakeAboutWindow(CallLog& log) : log_(log) {}

    void setIcon(IconHandle icon) override;
    void setPicture(IconHandle icon) override;
    void setCaption(const std::string& caption) override;
    void setLabelText(AboutLabel label, const std::string& text) override;

private:
    CallLog& log_;
};

}  // namespace velmora::fake
