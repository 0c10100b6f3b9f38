/*
 * Runs HTTP transfers on a worker thread around one curl multi handle, while requests and
 * cancellation come from the caller's side. Get keeps the callback in pending_ and queues a job
 * carrying just its id; Run turns jobs into transfers, drives them and posts results back by that
 * id. The mutex guards the queue, the generation number, the outstanding count and the stop flag.
 * Cancelling raises the generation, and the worker drops transfers that carry an older one.
 */
#include "platform/headless/CurlHttpClient.h"

#include <curl/curl.h>

#include <csignal>
#include <cstring>
#include <pthread.h>
#include <stdexcept>
#include <vector>

namespace qm {

// State of one transfer, touched by curl through raw pointers. It lives on the heap so that its
// address holds when the list of active transfers moves its elements. A handle added to the multi
// handle must be removed from it before this is destroyed.
struct CurlHttpClient::Transfer {
    CURL* easy = nullptr;
    uint64_t id = 0;
    uint64_t generation = 0;
    size_t maxBodyBytes = 0;
    bool tooLarge = false;
    std::string body;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
    }
};

namespace {
void GlobalInitOnce() {
    // If the initialisation throws, call_once leaves the flag unset, so the next client tries
    // again.
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw std::runtime_error("curl_global_init failed");
    });
}

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<CurlHttpClient::Transfer*>(user);
    const size_t bytes = size * count;
    // A body of exactly maxBodyBytes still passes; the first chunk that would exceed it is refused
    // whole. The flag lets ResultOf name the size limit instead of curl's general write error.
    if (transfer->body.size() + bytes > transfer->maxBodyBytes) {
        transfer->tooLarge = true;
        return 0;  // aborts the transfer with CURLE_WRITE_ERROR
    }
    transfer->body.append(data, bytes);
    return bytes;
}

HttpResult ResultOf(CurlHttpClient::Transfer& transfer, CURLcode code) {
    HttpResult result;
    // An HTTP error status such as 404 also arrives as CURLE_OK, with its status and body, because
    // curl is not told to fail on it.
    if (code == CURLE_OK) {
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &result.status);
        result.body = std::move(transfer.body);
        return result;
    }
    // No answer, so no body: half a document must not reach a parser.
    result.networkError = true;
    if (transfer.tooLarge) {
        result.error = "response body larger than " + std::to_string(transfer.maxBodyBytes) + " bytes";
    } else if (transfer.errorBuffer[0] != '\0') {
        result.error = transfer.errorBuffer;
    } else {
        result.error = curl_easy_strerror(code);
    }
    return result;
}
}  // namespace

CurlHttpClient::CurlHttpClient(MainThreadMailbox& mailbox, Options options)
    : mailbox_(mailbox), options_(options) {
    GlobalInitOnce();
    multi_ = curl_multi_init();
    if (!multi_) throw std::runtime_error("curl_multi_init failed");
    // The worker starts last because Run uses multi_ at once.
    worker_ = std::thread([this] { Run(); });
}

// The stop flag is set before the wake-up so that the worker sees it on its next pass. Run
// detaches its remaining transfers before it returns, so the multi handle may be freed only after
// the join.
CurlHttpClient::~CurlHttpClient() {
    CancelAll();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    Wake();
    worker_.join();
    curl_multi_cleanup(multi_);
}

void CurlHttpClient::Get(const std::string& url, Callback callback) {
    if (!mailbox_.IsOwnerThread()) throw std::logic_error("HttpClient::Get called off the main thread");
    const uint64_t id = pending_->Add(std::move(callback));
    {
        std::lock_guard lock(mutex_);
        // The options are copied into the job, so a later SetTimeout affects new requests and not
        // this one.
        queued_.push_back(Job{id, generation_, url, options_});
        ++outstanding_;
    }
    Wake();
}

void CurlHttpClient::CancelAll() {
    {
        std::lock_guard lock(mutex_);
        ++generation_;
        // Only jobs still in the queue are subtracted here; the worker subtracts those it has
        // taken. With 2 queued and 3 active the count goes from 5 to 3, and reaches 0 once the
        // worker has dropped the 3.
        outstanding_ -= queued_.size();
        queued_.clear();
    }
    idle_.notify_all();
    Wake();
    pending_->Clear();
}

bool CurlHttpClient::WaitUntilIdle(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, limit, [this] { return outstanding_ == 0; });
}

// A wake-up sent while the worker is not polling is remembered and ends its next poll at once, so
// a job queued just before the poll does not wait out the timeout.
void CurlHttpClient::Wake() { curl_multi_wakeup(static_cast<CURLM*>(multi_)); }

void CurlHttpClient::Finished(size_t count) {
    if (count == 0) return;
    {
        std::lock_guard lock(mutex_);
        outstanding_ -= count;
    }
    idle_.notify_all();
}

void CurlHttpClient::Run() {
    // A peer closing a TLS socket must not kill the process; the pipe signal is directed at this thread.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);

    CURLM* multi = static_cast<CURLM*>(multi_);
    std::vector<std::unique_ptr<Transfer>> active;
    auto drop = [&](size_t index) {
        curl_multi_remove_handle(multi, active[index]->easy);
        active.erase(active.begin() + static_cast<std::ptrdiff_t>(index));
    };

    for (;;) {
        std::deque<Job> incoming;
        uint64_t generation = 0;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            // Jobs and generation are taken under one lock, so a cancellation cannot fall between
            // the two reads.
            incoming.swap(queued_);
            generation = generation_;
        }

        size_t abandoned = 0;
        // Runs backwards because drop shifts the later elements down.
        for (size_t i = active.size(); i-- > 0;) {
            if (active[i]->generation != generation) {
                drop(i);
                ++abandoned;
            }
        }
        for (Job& job : incoming) {
            auto transfer = std::make_unique<Transfer>();
            transfer->id = job.id;
            transfer->generation = job.generation;
            transfer->maxBodyBytes = job.options.maxBodyBytes;
            transfer->easy = curl_easy_init();
            if (job.generation != generation || !transfer->easy) {
                if (transfer->easy == nullptr && job.generation == generation) {
                    PendingRequests::PostCompletion(mailbox_, pending_, job.id,
                                                    HttpResult{true, 0, {}, "curl_easy_init failed"});
                }
                ++abandoned;
                continue;
            }
            CURL* easy = transfer->easy;
            curl_easy_setopt(easy, CURLOPT_URL, job.url.c_str());
            // Curl keeps the pointers to the transfer and its error buffer, but copies the
            // strings, so the job may go away after this pass.
            curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
            curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
            // Keeps curl from using signals, which is unsuitable with several threads; SIGPIPE is
            // then left to the mask set above.
            curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(job.options.timeout.count()));
            curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                             static_cast<long>(job.options.connectTimeout.count()));
            curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
            // A backend URL or a redirect must never read local files or speak other protocols.
            curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
            curl_easy_setopt(easy, CURLOPT_USERAGENT, "qm/" QM_VERSION);
            if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
                PendingRequests::PostCompletion(mailbox_, pending_, job.id,
                                                HttpResult{true, 0, {}, "curl_multi_add_handle failed"});
                // A job that never becomes active must still be counted as finished, or
                // WaitUntilIdle would wait for it until its limit.
                ++abandoned;
                continue;
            }
            active.push_back(std::move(transfer));
        }
        Finished(abandoned);

        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        size_t done = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            for (size_t i = 0; i < active.size(); ++i) {
                if (active[i]->easy != message->easy_handle) continue;
                const CURLcode code = message->data.result;  // read before the handle goes away
                // A stale result is discarded, but still counted in done.
                if (active[i]->generation == generation) {
                    PendingRequests::PostCompletion(mailbox_, pending_, active[i]->id,
                                                    ResultOf(*active[i], code));
                }
                drop(i);
                ++done;
                break;
            }
        }
        // Called after the results are posted, so a waiter that sees zero outstanding finds them
        // in the mailbox.
        Finished(done);
        // Sleeps until a socket is ready, a curl timer is due, Wake is called or one second
        // passes.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }

    for (size_t i = active.size(); i-- > 0;) drop(i);
}

}  // namespace qm
