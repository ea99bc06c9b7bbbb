#pragma once
// A request for a packaged file addressed by URL. Only "file://" is served
// here: packaged assets never come from the network.
#include <string>
#include <vector>

namespace pal {

class WebRequest {
public:
    // Starts (and, for local schemes, completes) the request.
    static WebRequest get(const std::string& url);

    bool isDone() const { return done_; }
    // Empty on success; a failed request always has a non-empty error text.
    const std::string& error() const { return error_; }
    const std::vector<unsigned char>& data() const { return data_; }

private:
    bool done_ = false;
    std::string error_;
    std::vector<unsigned char> data_;
};

}  // namespace pal
