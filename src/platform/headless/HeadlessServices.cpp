/*
 * Builds the headless services and hands them out as one Services view, choosing between a libcurl
 * client and a scripted one by the `network` option.
 */
#include "platform/headless/HeadlessServices.h"

#include "platform/headless/CurlHttpClient.h"

namespace qm {
namespace {
std::unique_ptr<HttpClient> MakeHttp(MainThreadMailbox& mailbox, bool network) {
    if (network) return std::make_unique<CurlHttpClient>(mailbox);
    return std::make_unique<ScriptedHttpClient>(mailbox);
}
}  // namespace

// The initializers rely on the declaration order: `scriptedHttp` reads `http`, and `purchases`
// takes the mailbox, storage and system built before it.
HeadlessServices::HeadlessServices(Options options, LocalPurchaseService::Options store)
    : http(MakeHttp(mailbox, options.network)),
      scriptedHttp(options.network ? nullptr : static_cast<ScriptedHttpClient*>(http.get())),
      storage(options.dataDirectory),
      resources(options.assetsRoot.empty() ? FileResources::DefaultRoot()
                                           : std::filesystem::path(options.assetsRoot)),
      system(std::move(options.system)),
      purchases(mailbox, storage, system, store),
      ads(mailbox, options.ads, options.adSeed) {}

bool HeadlessServices::WaitForNetwork(std::chrono::milliseconds limit) {
    if (scriptedHttp) return true;
    // The cast holds because a null `scriptedHttp` means MakeHttp built the curl client.
    return static_cast<CurlHttpClient*>(http.get())->WaitUntilIdle(limit);
}

Services HeadlessServices::View() {
    return Services{mailbox, *http, storage, resources, system, screen, urls, clock, &purchases, &ads, &transfer};
}

}  // namespace qm
