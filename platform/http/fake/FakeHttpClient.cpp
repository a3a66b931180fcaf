// Recorded HTTP requests completed on command.
#include "platform/http/fake/FakeHttpClient.h"

#include <thread>

namespace platform {

// The request and its callback are added under one lock, so both lists keep the same order. The
// request stays recorded after completion; the callback is removed.
void FakeHttpClient::PostForm(std::string url, HttpFields form, HttpFields headers,
                              HttpCallback done) {
    std::lock_guard lock(mutex_);
    requests_.push_back({"POST", std::move(url), std::move(form), std::move(headers)});
    pending_.push_back(std::move(done));
}

void FakeHttpClient::Get(std::string url, HttpFields headers, HttpCallback done) {
    std::lock_guard lock(mutex_);
    requests_.push_back({"GET", std::move(url), {}, std::move(headers)});
    pending_.push_back(std::move(done));
}

std::vector<FakeHttpClient::Request> FakeHttpClient::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::size_t FakeHttpClient::PendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

// Nullopt means that nothing was waiting, whereas an engaged but empty callback is a request made
// without one. Such a request still counts as completed.
std::optional<HttpCallback> FakeHttpClient::TakeNext() {
    std::lock_guard lock(mutex_);
    if (pending_.empty()) {
        return std::nullopt;
    }
    HttpCallback next = std::move(pending_.front());
    pending_.erase(pending_.begin());
    return next;
}

// The lock is already released when the callback runs, so it can send another request, which joins
// the end of the queue.
bool FakeHttpClient::CompleteNext(HttpResponse response) {
    auto next = TakeNext();
    if (!next) {
        return false;
    }
    if (*next) {
        (*next)(std::move(response));
    }
    return true;
}

bool FakeHttpClient::CompleteNextOnOtherThread(HttpResponse response) {
    auto next = TakeNext();
    if (!next) {
        return false;
    }
    // Capturing by reference holds because the join keeps this frame alive until the callback has
    // returned.
    std::thread([&] {
        if (*next) {
            (*next)(std::move(response));
        }
    }).join();
    return true;
}

}  // namespace platform
