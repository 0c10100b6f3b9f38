#pragma once
// Hands a URL to the desktop. Only web, mail and store links are passed on: the text may come from
// the downloaded configuration, and a file: or custom-scheme link there must not launch anything.

#include <string>

#include "engine/UrlOpener.h"

namespace qm {

class SdlUrlOpener final : public UrlOpener {
public:
    void Open(const std::string& url) override { (void)TryOpen(url); }
    /// True when the system accepted the link. Refused and failed links are logged.
    bool TryOpen(const std::string& url);
    /// The link as handed to the system, or empty when it is refused. Store links become their web
    /// page, which a desktop can open.
    static std::string Sanitise(const std::string& url);
    const std::string& LastOpened() const { return last_; }

private:
    std::string last_;
};

}  // namespace qm
