/*
 * Builds the browser's services and lends them to the game through View, whose pointers stay valid
 * only while this object lives.
 */
#include "platform/web/WebServices.h"

#include "platform/headless/ScriptedHttpClient.h"
#include "platform/web/FetchHttpClient.h"
#include "platform/web/WebFileSystem.h"

namespace qm {

// Members are built in the header's declaration order, so mailbox, files, storage and system must
// stay declared above the services that take them.
WebServices::WebServices(Options options, LocalPurchaseService::Options store)
    : http(options.network ? std::unique_ptr<HttpClient>(std::make_unique<FetchHttpClient>(mailbox))
                           : std::make_unique<ScriptedHttpClient>(mailbox)),
      files(options.dataDirectory.empty() ? WebFileSystem::kDataDirectory : options.dataDirectory),
      storage(files, [] { WebFileSystem::RequestSync(); }),
      resources(options.assetsRoot.empty() ? std::filesystem::path("/assets") : std::filesystem::path(options.assetsRoot)),
      purchases(mailbox, storage, system, store),
      ads(mailbox, options.ads, options.adSeed) {}

Services WebServices::View() {
    return Services{mailbox, *http, storage, resources, system, screen, urls, clock, &purchases, &ads};
}

}  // namespace qm
