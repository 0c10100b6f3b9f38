/*
 * The owner thread queues jobs, and one worker runs them all on a single curl multi handle. The
 * callback stays with pending_, and only its id travels to the worker, which posts the result back
 * through the mailbox. Cancelling raises generation_, and the worker then drops transfers that
 * carry an older number. mutex_ guards the queue, the generation, the stop flag and the count of
 * outstanding requests; the active transfers belong to the worker alone. Work added from outside
 * must be followed by Wake, as the worker may be sleeping in curl_multi_poll.
 */
#include "platform/headless/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <pthread.h>
#include <stdexcept>
#include <vector>

namespace qm {

// curl keeps raw pointers to this object and to its errorBuffer, so it must stay at one address
// while its handle is in use. The worker therefore holds it by unique_ptr.
struct CurlHttpClient::Transfer {
    CURL* easy = nullptr;
    uint64_t id = 0;
    uint64_t generation = 0;
    size_t maxBodyBytes = 0;
    bool tooLarge = false;
    /// Scheme, host and port of the URL asked for: redirects may go only there.
    std::string origin;
    int redirects = 0;
    std::chrono::steady_clock::time_point deadline;  // max() when there is no overall limit
    std::string body;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // The handle must have left the multi handle before this runs; drop in Run sees to that order.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
    }
};

namespace {
void GlobalInitOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw std::runtime_error("curl_global_init failed");
    });
}

// The limit is checked before the chunk is stored, so body never exceeds it. With a limit of 100
// and 90 bytes held, a chunk of 10 is taken and one of 11 ends the transfer.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<CurlHttpClient::Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer->body.size() + bytes > transfer->maxBodyBytes) {
        transfer->tooLarge = true;
        return 0;  // aborts the transfer with CURLE_WRITE_ERROR
    }
    transfer->body.append(data, bytes);
    return bytes;
}

constexpr int kMaxRedirects = 3;

/// "scheme://host:port" with the scheme's default port filled in; empty when url does not parse.
std::string OriginOf(const char* url) {
    CURLU* parsed = curl_url();
    std::string origin;
    if (parsed && curl_url_set(parsed, CURLUPART_URL, url, 0) == CURLUE_OK) {
        // These start as null so that the curl_free calls below are harmless when an earlier part
        // could not be read.
        char* scheme = nullptr;
        char* host = nullptr;
        char* port = nullptr;
        // Asking for the default port makes an http URL without a port and one that names port 80
        // give the same origin, so a redirect between the two is allowed.
        if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
            curl_url_get(parsed, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
            origin = std::string(scheme) + "://" + host + ":" + port;
        }
        curl_free(scheme);
        curl_free(host);
        curl_free(port);
    }
    curl_url_cleanup(parsed);
    return origin;
}

/// Milliseconds left before the transfer's overall deadline (at least 1; 0 means no limit).
long RemainingMs(const CurlHttpClient::Transfer& transfer) {
    if (transfer.deadline == std::chrono::steady_clock::time_point::max()) return 0;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(transfer.deadline -
                                                                            std::chrono::steady_clock::now());
    // curl reads a timeout of 0 as no limit, so a deadline that has just passed must become 1
    // instead. With a 10 s limit, a redirect that arrives after 4 s leaves the next hop about 6000
    // ms.
    return std::max<long>(1, static_cast<long>(left.count()));
}

/// Follows a redirect by hand so that the player's query never leaves the backend: only to the same
/// scheme, host and port, at most kMaxRedirects times. Returns true when the transfer was restarted;
/// otherwise sets refusal when the redirect is refused (and leaves it empty for a plain answer).
bool FollowRedirect(CURLM* multi, CurlHttpClient::Transfer& transfer, std::string& refusal) {
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    // A 3xx answer without a redirect target leaves this null and is delivered like any other
    // answer, with its status.
    char* location = nullptr;
    if (status < 300 || status > 399 ||
        curl_easy_getinfo(transfer.easy, CURLINFO_REDIRECT_URL, &location) != CURLE_OK || !location) {
        return false;
    }
    if (OriginOf(location) != transfer.origin) {
        refusal = "redirect to " + std::string(location) + " refused: not the scheme, host and port asked";
        return false;
    }
    // The counter is 0, 1 and 2 at the first three redirects, which pass; the fourth finds 3 and
    // is refused.
    if (transfer.redirects >= kMaxRedirects) {
        refusal = "more than " + std::to_string(kMaxRedirects) + " redirects";
        return false;
    }
    ++transfer.redirects;
    const std::string next = location;  // owned by the handle until the next transfer
    // Taking the handle out and adding it again is what starts a new transfer on it. The body is
    // emptied in between, or the redirect page would stand in front of the real answer and count
    // towards its size limit.
    curl_multi_remove_handle(multi, transfer.easy);
    transfer.body.clear();
    curl_easy_setopt(transfer.easy, CURLOPT_URL, next.c_str());
    // The timeout counts anew for each transfer, so the handle gets only what is left; otherwise
    // each hop would have the full time again.
    curl_easy_setopt(transfer.easy, CURLOPT_TIMEOUT_MS, RemainingMs(transfer));
    if (curl_multi_add_handle(multi, transfer.easy) != CURLM_OK) {
        refusal = "curl_multi_add_handle failed";
        return false;
    }
    return true;
}

// An HTTP error such as 404 still arrives as CURLE_OK, so it is returned with its status and body
// and is not a network error. The body is moved out, so call this once per transfer.
HttpResult ResultOf(CurlHttpClient::Transfer& transfer, CURLcode code) {
    HttpResult result;
    if (code == CURLE_OK) {
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &result.status);
        result.body = std::move(transfer.body);
        return result;
    }
    // No answer, so no body: half a document must not reach a parser.
    result.networkError = true;
    // Tested first because curl itself knows only that the write callback refused the data, and
    // its text would hide the real cause.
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

// The worker starts last because Run uses multi_ from its first pass. A failure before that throws
// with no thread to join.
CurlHttpClient::CurlHttpClient(MainThreadMailbox& mailbox, Options options)
    : mailbox_(mailbox), options_(options) {
    GlobalInitOnce();
    multi_ = curl_multi_init();
    if (!multi_) throw std::runtime_error("curl_multi_init failed");
    worker_ = std::thread([this] { Run(); });
}

// The order matters: the stop flag is set before the wake-up, so that the worker sees it when it
// leaves its poll, and the multi handle is freed only after the join, because Run uses it until it
// returns.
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
        // The job takes a copy of options_, so a later SetTimeout affects only requests made after
        // it.
        queued_.push_back(Job{id, generation_, url, options_});
        ++outstanding_;
    }
    Wake();
}

void CurlHttpClient::CancelAll() {
    {
        std::lock_guard lock(mutex_);
        ++generation_;
        // Only queued jobs are taken off here; the worker subtracts running ones when it drops
        // them. With 5 outstanding and 3 still queued, 2 remain until its next pass.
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

// curl_multi_wakeup may be called from another thread. A call that comes while the worker is not
// polling makes its next poll return at once, so no wake-up is lost.
void CurlHttpClient::Wake() { curl_multi_wakeup(static_cast<CURLM*>(multi_)); }

// Run calls this after posting the results it counts. In the other order WaitUntilIdle could
// return before a result is in the mailbox.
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
    // This changes the mask of the calling thread only. With the signal blocked, writing to a
    // closed socket comes back as an ordinary error that curl can report.
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);

    CURLM* multi = static_cast<CURLM*>(multi_);
    std::vector<std::unique_ptr<Transfer>> active;
    // Erasing destroys the Transfer and cleans up its easy handle, so the handle has to leave the
    // multi handle first.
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
            // Queue and generation are taken under one lock, so they match. The rest of the pass
            // uses these copies, and a cancel that arrives meanwhile takes effect in the next
            // pass.
            incoming.swap(queued_);
            generation = generation_;
        }

        size_t abandoned = 0;
        // Going backwards keeps the indexes still to be visited valid when an element is erased.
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
                // A job that never starts still counts as finished, or outstanding_ would not get
                // back to zero and WaitUntilIdle would run into its limit.
                ++abandoned;
                continue;
            }
            CURL* easy = transfer->easy;
            curl_easy_setopt(easy, CURLOPT_URL, job.url.c_str());
            curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
            curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
            // Keeps curl from using signals for its timeouts, which is needed in a program with
            // several threads.
            curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(job.options.timeout.count()));
            curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                             static_cast<long>(job.options.connectTimeout.count()));
            // Redirects are followed by hand (FollowRedirect), never by curl: the query carries the
            // player's id. A backend URL must never read local files or speak other protocols.
            curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
            curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
            transfer->origin = OriginOf(job.url.c_str());
            // Kept beside curl's own timeout because a followed redirect restarts that one;
            // RemainingMs works from this fixed point.
            transfer->deadline = job.options.timeout.count() > 0
                                     ? std::chrono::steady_clock::now() + job.options.timeout
                                     : std::chrono::steady_clock::time_point::max();
            curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
            curl_easy_setopt(easy, CURLOPT_USERAGENT, "qm/" QM_VERSION);
            if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
                PendingRequests::PostCompletion(mailbox_, pending_, job.id,
                                                HttpResult{true, 0, {}, "curl_multi_add_handle failed"});
                ++abandoned;
                continue;
            }
            // Moving the unique_ptr leaves the Transfer where it is, so the pointers given to curl
            // above stay valid.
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
                std::string refusal;
                // A followed redirect leaves the loop without drop and without counting as done:
                // the same Transfer stays active, and the request stays outstanding until its
                // final answer.
                if (code == CURLE_OK && active[i]->generation == generation &&
                    FollowRedirect(multi, *active[i], refusal)) {
                    break;
                }
                if (active[i]->generation == generation) {
                    PendingRequests::PostCompletion(
                        mailbox_, pending_, active[i]->id,
                        refusal.empty() ? ResultOf(*active[i], code) : HttpResult{true, 0, {}, refusal});
                }
                drop(i);
                ++done;
                break;
            }
        }
        Finished(done);
        // Sleeps until a socket is ready, a curl timeout is due or Wake is called, for one second
        // at most.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }

    // Transfers still running at the stop are ended without a result. They must leave the multi
    // handle here, before the destructor frees it.
    for (size_t i = active.size(); i-- > 0;) drop(i);
}

}  // namespace qm
