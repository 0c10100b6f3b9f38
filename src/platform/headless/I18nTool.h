#pragma once
// qm-tool i18n check: the translation tables against the shipped scenes, configuration and code.

#include "ui/I18nCheck.h"

namespace qm {

/// argv[0] is "i18n". Exit code 0 when all is well, 1 with findings (one per line on stdout), 2 on
/// bad usage. Without `measure` the overflow check is skipped (said on stderr).
int RunI18nTool(int argc, char** argv, const I18nCheck::Measure& measure);

}  // namespace qm
