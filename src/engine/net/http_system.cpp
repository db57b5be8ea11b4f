/*
 * Runs web requests on libcurl from the frame loop. Send puts a Transfer in the list and returns
 * its request at once; BeginFrame then drives the shared pool, lets End note each finished result,
 * and hands over the transfers that are over. An address refused in Send takes the same path, so
 * its callback also waits for a frame. curl keeps raw pointers to the transfers, which is why they
 * live in a std::list and change lists only by splicing.
 */
#include "engine/net/http_system.h"

#include <curl/curl.h>

#include "engine/core/text.h"
#include "engine/scene/faults.h"
#include "engine/scene/ref.h"

namespace cubeburst {
namespace {

constexpr const char* kProtocols = "http,https";
constexpr long kMostRedirects = 5;

bool IsWebAddress(const std::string& url) {
    const std::string lower = ToLower(url);
    return lower.starts_with("http://") || lower.starts_with("https://");
}

std::string UrlEncoded(const Form& form) {
    std::string text;
    for (const FormField& field : form) {
        // Each field adds at least "=", so only the first one finds the text empty: a=1&b=2.
        text +=
            (text.empty() ? "" : "&") + Http::Escape(field.name) + "=" + Http::Escape(field.value);
    }
    return text;
}

} // namespace

/// The pool that all transfers share.
class HttpSystem::Connections {
public:
    Connections() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }
    ~Connections() {
        curl_multi_cleanup(multi);
        curl_global_cleanup();
    }

    CURLM* multi;
};

/// One request, from its start until its reply is handed over.
class HttpSystem::Transfer {
public:
    Transfer(Entity& owner, Http::Callback done, HttpLimits limits)
        : owner(&owner), done(std::move(done)), limits(limits) {}
    // curl holds `this` from Begin on, so a transfer must keep its address. This also rules out
    // moving.
    Transfer(const Transfer&) = delete;
    // Destroying a running transfer cancels it. The handle leaves the pool before it is freed, and
    // the form goes last because the handle refers to it. After a refused address there is no
    // handle.
    ~Transfer() {
        if (!easy) return;
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        curl_mime_free(mime);
    }

    void Begin(CURLM* pool, const std::string& url, const Form* form) {
        multi = pool;
        easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kProtocols);
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMostRedirects);
        // curl reads 0 as no time limit, so a tiny limit that rounds to 0 becomes 1 ms; 2.5
        // seconds become 2500.
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                         static_cast<long>(std::max(RoundToInt(limits.seconds * 1000), 1)));
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L); // cancelling never waits for a name look-up
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Receive);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        // Lets BeginFrame get from a curl handle back to its transfer.
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
        if (form) Attach(*form);
        if (curl_multi_add_handle(multi, easy) != CURLM_OK)
            Fail("the request could not be started");
    }

    // A status outside 200 to 299 sets the error but keeps the body, so a 404 gives "HTTP 404"
    // along with the page sent. The other failures go through Fail, which drops the partial body.
    void End(CURLcode result) {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        reply.status = static_cast<int>(status);
        ended = true;
        if (result == CURLE_WRITE_ERROR)
            Fail("the reply is too large");
        else if (result != CURLE_OK)
            Fail(curl_easy_strerror(result));
        else if (status < 200 || status > 299)
            reply.error = "HTTP " + std::to_string(status);
    }

    void Fail(std::string reason) {
        reply.error = std::move(reason);
        reply.body.clear();
        ended = true;
    }

    bool IsOver() const { return ended || !owner; }

    // Stores the outcome before the callback runs, since the callback's reply is read from the
    // request. When the owner is gone, even a finished reply turns into a cancelled one and the
    // callback is skipped.
    void HandOver() {
        if (!owner) Fail("the request was cancelled");
        *request.outcome = {true, std::move(reply)};
        if (owner && done) Guarded(owner.Get(), [&] { done(request.Reply()); });
    }

    HttpRequest request;

private:
    // curl calls this for each piece that arrives, with an item size of 1, so `count` is in bytes.
    // Returning less than `count` makes curl stop with CURLE_WRITE_ERROR, which End reports as too
    // large. With a limit of 1000 and 900 held, 100 more fit but 101 do not.
    static std::size_t Receive(char* bytes, std::size_t, std::size_t count, void* self) {
        Transfer& transfer = *static_cast<Transfer*>(self);
        if (transfer.reply.body.size() + count > transfer.limits.replyBytes) return 0;
        transfer.reply.body.append(bytes, count);
        return count;
    }

    // One field with a file name turns the whole form into multipart. An empty form still makes a
    // POST, with an empty body.
    void Attach(const Form& form) {
        if (std::ranges::all_of(form,
                                [](const FormField& field) { return field.fileName.empty(); })) {
            // The COPY variant matters: the encoded text is a temporary that dies at the end of
            // this line.
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, UrlEncoded(form).c_str());
            return;
        }
        mime = curl_mime_init(easy);
        for (const FormField& field : form) {
            curl_mimepart* part = curl_mime_addpart(mime);
            curl_mime_name(part, field.name.c_str());
            curl_mime_data(part, field.value.data(), field.value.size());
            if (!field.fileName.empty()) curl_mime_filename(part, field.fileName.c_str());
            if (!field.contentType.empty()) curl_mime_type(part, field.contentType.c_str());
        }
        curl_easy_setopt(easy, CURLOPT_MIMEPOST, mime);
    }

    Ref<Entity> owner;
    Http::Callback done;
    HttpLimits limits;
    HttpReply reply;
    bool ended = false;
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    curl_mime* mime = nullptr;
};

// Both are defined here because the members need Connections and Transfer to be complete types.
HttpSystem::HttpSystem() = default;
HttpSystem::~HttpSystem() = default;

HttpRequest HttpSystem::Send(Entity& owner, const std::string& url, const Form* form,
                             Http::Callback done, HttpLimits limits) {
    Transfer& transfer = transfers.emplace_back(owner, std::move(done), limits);
    if (IsWebAddress(url)) {
        if (!connections) connections = std::make_unique<Connections>();
        transfer.Begin(connections->multi, url, form);
    } else {
        transfer.Fail("not an http or https address");
    }
    return transfer.request;
}

bool HttpSystem::IsIdle() const {
    return transfers.empty();
}

void HttpSystem::BeginFrame() {
    if (transfers.empty()) return;
    if (connections) {
        int count = 0;
        curl_multi_perform(connections->multi, &count);
        while (const CURLMsg* message = curl_multi_info_read(connections->multi, &count)) {
            void* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            if (message->msg == CURLMSG_DONE)
                static_cast<Transfer*>(transfer)->End(message->data.result);
        }
    }
    // Set aside first, since a callback may send the next request.
    std::list<Transfer> over;
    // `next` steps on before the splice, because the spliced node's successor is then in the other
    // list.
    for (auto next = transfers.begin(); next != transfers.end();) {
        const auto transfer = next++;
        if (transfer->IsOver()) over.splice(over.end(), transfers, transfer);
    }
    for (Transfer& transfer : over) transfer.HandOver();
}

} // namespace cubeburst
