/*
 * Reads a local file named by a URL, synchronously: get() checks the scheme, decodes the rest,
 * strips an optional localhost and reads the whole file before it returns. Each failure leaves its
 * reason in error_ and data_ empty.
 */
#include "platform/app/web_request.h"

#include "platform/app/files.h"

namespace pal {
namespace {
// Decodes %XX escapes of a file URL's path.
std::string percentDecode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // A percent sign without two hex digits after it is kept as it stands: "%41" becomes "A",
        // while "100%" and "%zz" come out unchanged.
        if (s[i] == '%' && i + 2 < s.size()) {
            auto hex = [](char c) -> int {
                if (c >= '0' && c <= '9') return c - '0';
                if (c >= 'a' && c <= 'f') return c - 'a' + 10;
                if (c >= 'A' && c <= 'F') return c - 'A' + 10;
                return -1;
            };
            int hi = hex(s[i + 1]), lo = hex(s[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += char(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}
}  // namespace

WebRequest WebRequest::get(const std::string& url) {
    WebRequest r;
    r.done_ = true;
    constexpr std::string_view kFile = "file://";
    if (!url.starts_with(kFile)) {
        auto scheme = url.substr(0, url.find("://"));
        r.error_ = "unsupported URL scheme '" + scheme + "' in " + url;
        return r;
    }
    // Decoding comes before the host is split off, so an escaped slash (%2F) separates host and
    // path just as a plain one does.
    std::string path = percentDecode(url.substr(kFile.size()));
    // file://host/path: only the local host is served.
    if (!path.empty() && path[0] != '/') {
        auto slash = path.find('/');
        std::string host = path.substr(0, slash);
        if (host != "localhost") {
            r.error_ = "file URL names a remote host: " + url;
            return r;
        }
        path = slash == std::string::npos ? "/" : path.substr(slash);
    }
    std::string bytes, why;
    if (!files::readAll(path, bytes, &why)) {
        r.error_ = "cannot read " + path + ": " + why;
        return r;
    }
    r.data_.assign(bytes.begin(), bytes.end());
    return r;
}

}  // namespace pal
