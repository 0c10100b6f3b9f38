#pragma once

#include <string>

namespace qm {

/// Hands a URL (a web page, a store page such as "market://details?id=...") to the system.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    virtual void Open(const std::string& url) = 0;
};

}  // namespace qm
