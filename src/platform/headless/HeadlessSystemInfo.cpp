/*
 * Fixes the language, platform and app version at construction, so a later change to the
 * environment has no effect.
 */
#include "platform/headless/HeadlessSystemInfo.h"

#include <cstdlib>

namespace qm {

HeadlessSystemInfo::HeadlessSystemInfo(Options options)
    : language_(SystemLanguageFromLocale(options.locale.empty() ? LocaleFromEnvironment() : options.locale)),
      platform_(options.platform),
      appVersion_(std::move(options.appVersion)) {}

std::string HeadlessSystemInfo::LocaleFromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // An empty variable counts as unset: LC_ALL="" with LANG=de_DE.UTF-8 gives de_DE.UTF-8.
        if (const char* value = std::getenv(variable); value && *value) return value;
    }
    return {};
}

}  // namespace qm
