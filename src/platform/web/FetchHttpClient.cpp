/*
 * Starts browser fetches and brings their answers back through the mailbox. Get files the callback
 * under an id and hands the fetch a heap-allocated Transfer; Finish, called on success or error,
 * posts the result under that id and frees both.
 */
#include "platform/web/FetchHttpClient.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <stdexcept>

namespace qm {

namespace {

/// What a transfer needs to find its way back once the browser answers.
struct Transfer {
    // A bare pointer, so the mailbox must outlive every running fetch. The request table is held
    // weakly, so a late answer does not keep it alive.
    MainThreadMailbox* mailbox;
    std::weak_ptr<PendingRequests> requests;
    uint64_t id;
};

void Finish(emscripten_fetch_t* fetch, bool failed) {
    auto* transfer = static_cast<Transfer*>(fetch->userData);
    HttpResult result;
    // Status 0 is the browser's word for "no answer at all" (refused, blocked, timed out).
    if (failed && fetch->status == 0) {
        result.networkError = true;
        result.error = fetch->readyState == 4 && fetch->numBytes == 0 ? "no answer (network error or timeout)"
                                                                       : "transfer failed";
    } else {
        // An error status such as 404 arrives through onerror but lands here, as an answer with
        // its body. The body is copied because closing the fetch releases its data.
        result.status = fetch->status;
        if (fetch->data && fetch->numBytes > 0) result.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    }
    PendingRequests::PostCompletion(*transfer->mailbox, transfer->requests, transfer->id, std::move(result));
    delete transfer;
    emscripten_fetch_close(fetch);
}

}  // namespace

void FetchHttpClient::Get(const std::string& url, Callback callback) {
    if (!mailbox_.IsOwnerThread()) throw std::logic_error("HttpClient::Get called off the main thread");
    const uint64_t id = pending_->Add(std::move(callback));
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(timeout_.count());
    attr.userData = new Transfer{&mailbox_, pending_, id};
    attr.onsuccess = [](emscripten_fetch_t* fetch) { Finish(fetch, false); };
    attr.onerror = [](emscripten_fetch_t* fetch) { Finish(fetch, true); };
    emscripten_fetch(&attr, url.c_str());
}

}  // namespace qm
