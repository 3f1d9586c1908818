#pragma once

// What the HTTP and SMTP clients share of libcurl; included by their .cpp
// files only.

#include <curl/curl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/net/Http.h"
#include "platform/net/NetError.h"

namespace velta::net::detail {

// curl_global_init, once per process (no thread is started).
void GlobalCurlInit();

struct HeaderList {
    curl_slist* list = nullptr;
    HeaderList() = default;
    HeaderList(const HeaderList&) = delete;
    HeaderList& operator=(const HeaderList&) = delete;
    ~HeaderList() { curl_slist_free_all(list); }
    void Append(const std::string& line);
};

struct FileHandle {
    int fd = -1;
    FileHandle() = default;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() {
        if (fd >= 0)
            ::close(fd);
    }
};

// Server verification always on; the client certificate when given.
void ApplyTls(CURL* curl, const TlsSettings& tls);

// The error of a failed transfer, naming the address; every secret listed is
// masked out of libcurl's own text.
ENetError TransportError(CURLcode code, const char* curlText, const std::string& address,
                         const std::vector<std::string>& secrets);

}  // namespace velta::net::detail
