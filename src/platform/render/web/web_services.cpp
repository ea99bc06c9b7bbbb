#include "platform/render/web/web_services.h"

#include <emscripten.h>

EM_JS(int, pal_web_open_tab, (const char* address), { return Module.palomerra.services.openTab(UTF8ToString(address)) ? 1 : 0; });
EM_JS(void, pal_web_share, (const char* file, const char* subject, const char* text), {
    Module.palomerra.services.share(UTF8ToString(file), UTF8ToString(subject), UTF8ToString(text));
});

namespace pal::web {

void TabUrlOpener::openURL(const std::string& address) {
    // Only web addresses leave the page; anything else (a file, a script) is refused.
    if (!pal_web_open_tab(address.c_str())) log::warning("not opening '" + address + "': only http and https addresses open in a tab");
}

void BrowserShareSheet::share(const ShareContent& content) {
    pal_web_share(content.file.string().c_str(), content.subject.c_str(), content.text.c_str());
}

}  // namespace pal::web
