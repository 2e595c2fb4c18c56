// The only code that needs libcurl (and through it the TLS, Kerberos and LDAP stacks), built as a
// plugin of its own: the game loads it when a remote configuration address is http or https, so
// a game without one never maps those libraries. A plain C interface, as dlopen wants; the
// meaning of each answer is in platform/http_client.cpp.
#include <curl/curl.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Body {
    std::string bytes;
    unsigned long limit = 0;
};

std::size_t Collect(char* data, std::size_t size, std::size_t n, void* out) {
    auto* body = static_cast<Body*>(out);
    if (body->bytes.size() + size * n > body->limit) return 0;
    body->bytes.append(data, size * n);
    return size * n;
}

struct Stop {
    int (*asked)(void*);
    void* data;
};

// Asked every so often while a transfer runs: a nonzero answer ends it.
int StopWhenAsked(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* s = static_cast<const Stop*>(stop);
    return s->asked && s->asked(s->data) ? 1 : 0;
}

// The scheme, host and port of an address ("" when it has none), as libcurl reads them.
std::string Origin(const char* url) {
    CURLU* parsed = curl_url();
    if (!parsed) return "";
    std::string origin;
    if (curl_url_set(parsed, CURLUPART_URL, url, 0) == CURLUE_OK) {
        for (CURLUPart part : {CURLUPART_SCHEME, CURLUPART_HOST, CURLUPART_PORT}) {
            char* text = nullptr;
            // The port the scheme implies when the address names none.
            const unsigned flags = part == CURLUPART_PORT ? CURLU_DEFAULT_PORT : 0;
            if (curl_url_get(parsed, part, &text, flags) != CURLUE_OK) {
                origin.clear();
                break;
            }
            std::string value = text;
            curl_free(text);
            for (char& c : value) c = char(std::tolower((unsigned char)c));
            origin += value + "|";
        }
    }
    curl_url_cleanup(parsed);
    return origin;
}

void SetError(char* error, unsigned long errorSize, const char* text) {
    if (errorSize == 0) return;
    std::strncpy(error, text, errorSize - 1);
    error[errorSize - 1] = '\0';
}

}  // namespace

extern "C" {

// libcurl's global set-up is not thread-safe: called once, on the main thread, before any get.
__attribute__((visibility("default"))) int tessaro_http_init(void) {
    return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK ? 1 : 0;
}

// Fetches an http or https address, at most maxBytes, following a few redirects within the same
// scheme, host and port only. Answers 0 with the body in *out (malloc'd, *size bytes; free with tessaro_http_free);
// 1 when curl cannot start; 2 when the body is larger than maxBytes; 3 on a failed transfer
// (curl's reason in error); 4 on an answer outside 2xx (its code in *status).
__attribute__((visibility("default"))) int tessaro_http_get(const char* url, long timeoutMs, unsigned long maxBytes,
                                                            int (*stop)(void*), void* stopData, char** out,
                                                            unsigned long* size, long* status, char* error,
                                                            unsigned long errorSize) {
    *out = nullptr;
    *size = 0;
    *status = 0;
    CURL* curl = curl_easy_init();
    if (!curl) return 1;
    Body body;
    body.limit = maxBytes;
    Stop stopper{stop, stopData};
    // Only the web protocols: an address never reaches files or shells.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed here, not by libcurl, which would follow one to another host or
    // from https down to http.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, StopWhenAsked);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stopper);
    const std::string origin = Origin(url);
    std::string address = url;
    CURLcode rc = CURLE_OK;
    for (int redirects = 0;; ++redirects) {
        body.bytes.clear();
        curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
        rc = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, status);
        char* next = nullptr;
        if (rc != CURLE_OK || curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &next) != CURLE_OK || !next) break;
        if (redirects == 3) {
            SetError(error, errorSize, "more than 3 redirects");
            curl_easy_cleanup(curl);
            return 3;
        }
        if (origin.empty() || Origin(next) != origin) {
            SetError(error, errorSize, "redirected to another host or scheme, which is not followed");
            curl_easy_cleanup(curl);
            return 3;
        }
        address = next;
    }
    curl_easy_cleanup(curl);
    if (rc == CURLE_WRITE_ERROR) return 2;
    if (rc != CURLE_OK) {
        SetError(error, errorSize, curl_easy_strerror(rc));
        return 3;
    }
    if (*status < 200 || *status >= 300) return 4;
    *out = static_cast<char*>(std::malloc(body.bytes.size() + 1));
    if (!*out) return 1;
    std::memcpy(*out, body.bytes.data(), body.bytes.size());
    *size = body.bytes.size();
    return 0;
}

__attribute__((visibility("default"))) void tessaro_http_free(char* p) { std::free(p); }

}  // extern "C"
