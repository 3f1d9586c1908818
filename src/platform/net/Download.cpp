#include "platform/net/Download.h"

#include <stdlib.h>

#include <filesystem>

#include "platform/net/NetError.h"
#include "platform/os/Folders.h"

namespace velta::net {

DownloadedFile::DownloadedFile(std::string folder, std::string path, HttpResponse response)
    : folder_(std::move(folder)), path_(std::move(path)), response_(std::move(response)) {}

DownloadedFile::DownloadedFile(DownloadedFile&& other) noexcept
    : folder_(std::move(other.folder_)),
      path_(std::move(other.path_)),
      response_(std::move(other.response_)),
      keep_(other.keep_) {
    other.folder_.clear();
    other.path_.clear();
}

DownloadedFile& DownloadedFile::operator=(DownloadedFile&& other) noexcept {
    if (this != &other) {
        Remove();
        folder_ = std::move(other.folder_);
        path_ = std::move(other.path_);
        response_ = std::move(other.response_);
        keep_ = other.keep_;
        other.folder_.clear();
        other.path_.clear();
    }
    return *this;
}

DownloadedFile::~DownloadedFile() {
    Remove();
}

void DownloadedFile::Remove() noexcept {
    if (keep_ || folder_.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    folder_.clear();
}

bool IsSafeFileName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 255)
        return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\')
            return false;
    return true;
}

DownloadedFile Download(HttpClient& client, const HttpRequest& request,
                        const std::string& fileName) {
    if (!IsSafeFileName(fileName))
        throw ENetError(NetErrorKind::BadRequest,
                        "Nome de arquivo inválido para o download: " + fileName);
    const std::string scheme = UrlScheme(request.url);
    if (scheme != "http" && scheme != "https")
        throw ENetError(NetErrorKind::BadRequest,
                        "Endereço não suportado (somente http e https): " + RedactUrl(request.url));
    std::string pattern = os::TemporaryFolder() + "velta-download-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw ENetError(NetErrorKind::Other,
                        "Não foi possível criar uma pasta temporária para o download");
    const std::string path = pattern + "/" + fileName;
    DownloadedFile file(pattern, path, {});
    HttpResponse response = client.SendToFile(request, path);
    if (!response.Ok())
        throw ENetError(NetErrorKind::Refusal, "O download de " + RedactUrl(request.url) +
                                                   " falhou com o status HTTP " +
                                                   std::to_string(response.status));
    file.response_ = std::move(response);
    return file;
}

}  // namespace velta::net
