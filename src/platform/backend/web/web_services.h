#pragma once
// The browser's adapters of the platform services: addresses open in a new
// tab, sharing uses the browser's share sheet (with the picture where the
// browser can share files) or downloads the picture otherwise.
#include "platform/services/share_sheet.h"
#include "platform/services/url_opener.h"

namespace pal::web {

class TabUrlOpener : public UrlOpener {
public:
    void openURL(const std::string& address, OpenDone done) override;
};

class BrowserShareSheet : public ShareSheet {
public:
    void share(const ShareContent& content, ShareDone done) override;
};

}  // namespace pal::web
