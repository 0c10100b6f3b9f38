#pragma once
// The HTTP client for real requests of the window front end: libcurl on a worker thread on the
// desktop (NetworkClient.cpp here); the web build links its own definition, the browser's fetch.

#include <memory>

#include "engine/HttpClient.h"
#include "engine/MainThreadMailbox.h"

namespace qm {

std::unique_ptr<HttpClient> MakeNetworkClient(MainThreadMailbox& mailbox);

}  // namespace qm
