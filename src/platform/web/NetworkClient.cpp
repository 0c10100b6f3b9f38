// The web build's client for real requests: the browser's fetch.
#include "platform/sdl/NetworkClient.h"

#include "platform/web/FetchHttpClient.h"

namespace qm {

std::unique_ptr<HttpClient> MakeNetworkClient(MainThreadMailbox& mailbox) {
    return std::make_unique<FetchHttpClient>(mailbox);
}

}  // namespace qm
