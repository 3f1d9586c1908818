#pragma once

#include <string>

#include "platform/net/Http.h"

namespace velta::net {

class DownloadedFile;
class HttpClient;
struct HttpRequest;
DownloadedFile Download(HttpClient& client, const HttpRequest& request,
                        const std::string& fileName);

// A file fetched from an http(s) address into a private temporary folder
// (mode 0700, under $TMPDIR); the folder and the file are removed when the
// object goes, unless Keep() was called.
class DownloadedFile {
public:
    DownloadedFile() = default;
    DownloadedFile(std::string folder, std::string path, HttpResponse response);
    DownloadedFile(DownloadedFile&& other) noexcept;
    DownloadedFile& operator=(DownloadedFile&& other) noexcept;
    DownloadedFile(const DownloadedFile&) = delete;
    DownloadedFile& operator=(const DownloadedFile&) = delete;
    ~DownloadedFile();

    const std::string& Path() const noexcept { return path_; }
    const std::string& Folder() const noexcept { return folder_; }
    // The reply (status and headers; the body went to the file).
    const HttpResponse& Response() const noexcept { return response_; }
    // Leaves the folder and the file in place; the caller removes them.
    void Keep() noexcept { keep_ = true; }

private:
    friend DownloadedFile Download(HttpClient&, const HttpRequest&, const std::string&);
    void Remove() noexcept;
    std::string folder_;
    std::string path_;
    HttpResponse response_;
    bool keep_ = false;
};

// Fetches the request's address (http or https only) into a new private
// folder under the file name the caller gives (a bare name: no folder part,
// no "..", no control characters). A reply that is not 2xx raises ENetError
// naming the status; nothing is left behind.
DownloadedFile Download(HttpClient& client, const HttpRequest& request,
                        const std::string& fileName);

// Whether a name can be used as a file name as it stands.
bool IsSafeFileName(const std::string& name);

}  // namespace velta::net
