#include "platform/backend/web/web_services.h"

#include <emscripten.h>

#include "platform/i18n/tr.h"
#include "platform/services/service_polls.h"

EM_JS(int, pal_web_open_tab, (const char* address), { return Module.palomerra.services.openTab(UTF8ToString(address)) ? 1 : 0; });
EM_JS(int, pal_web_share, (const char* file, const char* subject, const char* text), {
    return Module.palomerra.services.share(UTF8ToString(file), UTF8ToString(subject), UTF8ToString(text));
});
EM_JS(int, pal_web_share_outcome, (int id), { return Module.palomerra.services.shareOutcome(id); });

namespace pal::web {

void TabUrlOpener::openURL(const std::string& address, OpenDone done) {
    // Only web addresses leave the page; anything else (a file, a script) is
    // refused. A tab the browser blocks is not told to the page.
    const bool opened = pal_web_open_tab(address.c_str());
    if (!opened) log::warning("not opening '" + address + "': only http and https addresses open in a tab");
    if (done) done(opened);
}

void BrowserShareSheet::share(const ShareContent& content, ShareDone done) {
    const int id = pal_web_share(content.file.string().c_str(), content.subject.c_str(), content.text.c_str());
    // The page answers later (the share sheet is a promise); the answer is
    // fetched once a frame until it comes.
    ServicePolls::add([id, done = std::move(done)] {
        switch (pal_web_share_outcome(id)) {
            case 0:
                return false;
            case 1:
                if (done) done({ShareResult::Outcome::Handed, {}, {}});
                return true;
            case 2:
                if (done) done(ShareResult::saved(N_("your downloads")));
                return true;
            case 3:
                if (done) done({ShareResult::Outcome::Cancelled, {}, {}});
                return true;
            default:
                if (done) done(ShareResult::failed("the page could not share or download the picture"));
                return true;
        }
    });
}

}  // namespace pal::web
