// libcurl requests, one at a time on a worker thread.
#include "platform/http/CurlHttpClient.h"

#include <curl/curl.h>

#include <memory>

namespace platform {
namespace {

// Runs HTTP requests one after another on a worker thread that lives as long as the client.
// PostForm and Get pack their arguments into a request and queue it; Run takes the oldest, has
// Perform carry it out, and calls its callback on the worker thread. The mutex guards the queue
// and the stopping flag, and is not held during a transfer or a callback, so a callback may queue
// further requests. libcurl's global set-up happens once, before the first worker starts.
void InitialiseCurlOnce() {
    static const bool initialised = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == 0; }();
    (void)initialised;
}

// libcurl hands over the body in pieces, so each is appended. Returning any other count than the
// one received would abort the transfer with a write error.
size_t AppendBody(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

}  // namespace

CurlHttpClient::CurlHttpClient() : CurlHttpClient(Timeouts{}) {}

CurlHttpClient::CurlHttpClient(Timeouts timeouts, PlainHttp plainHttp)
    : timeouts_(timeouts), plainHttp_(plainHttp) {
    InitialiseCurlOnce();
    // Started last, because Run uses the mutex, the queue and the flag at once.
    worker_ = std::thread([this] { Run(); });
}

CurlHttpClient::~CurlHttpClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    // The request being carried out still finishes and gets its callback before this returns. The
    // client must not be destroyed from inside a callback, since the worker cannot join itself.
    worker_.join();
}

void CurlHttpClient::PostForm(std::string url, HttpFields form, HttpFields headers,
                              HttpCallback done) {
    headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    Enqueue({true, std::move(url), FormUrlEncode(form), std::move(headers), std::move(done)});
}

void CurlHttpClient::Get(std::string url, HttpFields headers, HttpCallback done) {
    Enqueue({false, std::move(url), {}, std::move(headers), std::move(done)});
}

void CurlHttpClient::Enqueue(Request request) {
    {
        std::lock_guard lock(mutex_);
        // A request arriving during shutdown is dropped and its callback is not called.
        if (stopping_) {
            return;
        }
        queue_.push_back(std::move(request));
    }
    wake_.notify_one();
}

void CurlHttpClient::Run() {
    while (true) {
        Request request;
        {
            std::unique_lock lock(mutex_);
            // The condition is tested under the lock, so a wake-up sent before the wait began is
            // not lost and a spurious one does no harm.
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) {
                return;
            }
            request = std::move(queue_.front());
            queue_.pop_front();
        }
        HttpResponse response = Perform(request);
        if (request.done) {
            request.done(std::move(response));
        }
    }
}

HttpResponse CurlHttpClient::Perform(const Request& request) const {
    HttpResponse response;
    // Checked here as well as by the callers: whatever asks, nothing leaves unencrypted.
    if (const std::string refused = InsecureUrlReason(request.url, plainHttp_); !refused.empty()) {
        response.error = "request not sent: " + refused;
        return response;
    }
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        response.error = "could not create an HTTP handle";
        return response;
    }
    CURL* handle = curl.get();
    std::unique_ptr<curl_slist, HeaderListDeleter> headerList;
    for (const auto& [name, value] : request.headers) {
        const std::string line = name + ": " + value;
        curl_slist* grown = curl_slist_append(headerList.get(), line.c_str());
        // On failure libcurl leaves the old list as it was, and the owner still frees it.
        if (grown == nullptr) {
            response.error = "could not build the request headers";
            return response;
        }
        (void)headerList.release();
        // Appending to a list that is not empty returns the same head. Without the release above,
        // reset would free the very list it had just taken over.
        headerList.reset(grown);
    }
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR,
                     plainHttp_ == PlainHttp::Refused ? "https" : "http,https");
    // Redirects are not followed, as their target would not pass through InsecureUrlReason. A 302
    // therefore comes back as a Success with status 302.
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for its timeouts, which does not suit a program with
    // several threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, timeouts_.connectSeconds);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, timeouts_.totalSeconds);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headerList.get());
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &AppendBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &response.body);
    if (request.post) {
        curl_easy_setopt(handle, CURLOPT_POST, 1L);
        // libcurl keeps only this pointer, so the request must outlive the transfer. The explicit
        // size below spares it from looking for a terminating zero.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.c_str());
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.body.size()));
    } else {
        curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    }

    const CURLcode code = curl_easy_perform(handle);
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response.status);
    if (code == CURLE_OK) {
        // libcurl reports an answered request as OK whatever its status, so a 404 becomes a
        // ProtocolError here, with its body kept.
        response.result =
            response.status >= 400 ? HttpResultKind::ProtocolError : HttpResultKind::Success;
        if (response.status >= 400) {
            response.error = "HTTP status " + std::to_string(response.status);
        }
    } else {
        response.result = code == CURLE_WRITE_ERROR ? HttpResultKind::DataProcessingError
                                                    : HttpResultKind::ConnectionError;
        // The buffer holds the more detailed text but may stay empty, in which case the general
        // text for the code is used.
        response.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
    }
    return response;
}

}  // namespace platform
