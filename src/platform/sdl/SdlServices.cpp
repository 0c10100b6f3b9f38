/*
 * Builds the platform services around one shared mailbox and file store, then bundles them for
 * callers.
 */
#include "platform/sdl/SdlServices.h"

#include "platform/sdl/NetworkClient.h"
#include "platform/sdl/SdlDataDirectory.h"

namespace qm {

// An explicit request wins, then SDL's path; FileStorage's default serves only when that path is
// empty.
std::string SdlServices::ChooseDataDirectory(const std::string& requested) {
    if (!requested.empty()) return requested;
    std::string pref = SdlDataDirectory::Path();
    return pref.empty() ? FileStorage::DefaultDataDirectory().string() : pref;
}

// Members initialise in declaration order, not this list's, so files must be declared before
// transfer, which calls it.
SdlServices::SdlServices(Options options, LocalPurchaseService::Options store)
    : http(options.network ? MakeNetworkClient(mailbox) : std::make_unique<ScriptedHttpClient>(mailbox)),
      files(ChooseDataDirectory(options.dataDirectory)),
      storage(files, std::move(options.storageChanged)),
      resources(options.assetsRoot.empty() ? FileResources::DefaultRoot()
                                           : std::filesystem::path(options.assetsRoot)),
      system(std::move(options.system)),
      purchases(mailbox, storage, system, store),
      ads(mailbox, options.ads, options.adSeed),
      transfer(MakeWindowFileTransfer(mailbox, files.DataDirectory())) {}

// The purchases, ads and transfer pointers stay owned here, so this object must outlive the view.
Services SdlServices::View() {
    return Services{mailbox, *http, storage, resources, system, screen, urls, clock, &purchases, &ads, transfer.get()};
}

}  // namespace qm
