/*
 * Builds the desktop's HTTP client on libcurl and hands it the mailbox.
 */
#include "platform/sdl/NetworkClient.h"

#include "platform/headless/CurlHttpClient.h"

namespace qm {

std::unique_ptr<HttpClient> MakeNetworkClient(MainThreadMailbox& mailbox) {
    return std::make_unique<CurlHttpClient>(mailbox);
}

}  // namespace qm
