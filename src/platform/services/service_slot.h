#pragma once
// Holds the adapter that serves one platform interface for the current engine.
// Until an adapter is installed, a default one (quiet, headless-safe) serves.
#include <memory>

#include "platform/core/engine.h"

namespace pal {

template <class Interface, class Default>
class ServiceSlot {
public:
    Interface& get() {
        if (!impl_) impl_ = std::make_unique<Default>();
        return *impl_;
    }
    void set(std::unique_ptr<Interface> impl) { impl_ = std::move(impl); }

    // The slot of the current engine.
    static ServiceSlot& current() { return Engine::current().ensureService<ServiceSlot>(); }

private:
    std::unique_ptr<Interface> impl_;
};

}  // namespace pal
