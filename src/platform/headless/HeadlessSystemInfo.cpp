/*
 * Settles language, platform and version once at construction; an empty locale falls back to the
 * environment.
 */
#include "platform/headless/HeadlessSystemInfo.h"

namespace qm {

HeadlessSystemInfo::HeadlessSystemInfo(Options options)
    : language_(SystemLanguageFromLocale(options.locale.empty() ? LocaleFromEnvironment() : options.locale)),
      platform_(options.platform),
      appVersion_(std::move(options.appVersion)) {}

}  // namespace qm
