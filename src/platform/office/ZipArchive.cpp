#include "platform/office/ZipArchive.h"

#include <zip.h>

#include <cstdio>
#include <memory>

#include "platform/office/OfficeError.h"

namespace velta::office {
namespace {

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveCloser>;

struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using FilePtr = std::unique_ptr<zip_file_t, FileCloser>;

struct SourceFreer {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using SourcePtr = std::unique_ptr<zip_source_t, SourceFreer>;

std::string ErrorText(zip_error_t& error) {
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

std::string ArchiveError(zip_t* archive) {
    return zip_error_strerror(zip_get_error(archive));
}

}  // namespace

ZipArchive ZipArchive::Read(std::string_view bytes, const std::string& what) {
    zip_error_t error;
    zip_error_init(&error);
    SourcePtr source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error));
    if (!source)
        throw EOfficeError(what + ": " + ErrorText(error));
    ArchivePtr archive(zip_open_from_source(source.get(), ZIP_RDONLY, &error));
    if (!archive)
        throw EOfficeError(what + " não é um arquivo zip válido (" + ErrorText(error) + ")");
    zip_error_fini(&error);
    source.release();  // the archive owns it now

    ZipArchive result;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive.get(), index, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            throw EOfficeError(what + ": " + ArchiveError(archive.get()));
        Entry entry;
        entry.name = st.name;
        entry.stored = (st.valid & ZIP_STAT_COMP_METHOD) && st.comp_method == ZIP_CM_STORE;
        if (!entry.name.empty() && entry.name.back() != '/') {
            FilePtr file(zip_fopen_index(archive.get(), index, 0));
            if (!file)
                throw EOfficeError(what + ", " + entry.name + ": " + ArchiveError(archive.get()));
            char buffer[65536];
            for (;;) {
                const zip_int64_t n = zip_fread(file.get(), buffer, sizeof buffer);
                if (n < 0)
                    throw EOfficeError(what + ", " + entry.name + ": " +
                                       zip_error_strerror(zip_file_get_error(file.get())));
                if (n == 0)
                    break;
                entry.data.append(buffer, static_cast<std::size_t>(n));
            }
        }
        result.entries_.push_back(std::move(entry));
    }
    return result;
}

const ZipArchive::Entry* ZipArchive::Find(std::string_view name) const {
    for (const Entry& e : entries_)
        if (e.name == name)
            return &e;
    return nullptr;
}

bool ZipArchive::Replace(std::string_view name, std::string data) {
    for (Entry& e : entries_)
        if (e.name == name) {
            e.data = std::move(data);
            return true;
        }
    return false;
}

std::string ZipArchive::Write() const {
    zip_error_t error;
    zip_error_init(&error);
    SourcePtr target(zip_source_buffer_create(nullptr, 0, 0, &error));
    if (!target)
        throw EOfficeError("não foi possível criar o arquivo zip: " + ErrorText(error));
    zip_source_keep(target.get());  // read back after the archive is closed
    zip_t* raw = zip_open_from_source(target.get(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!raw)
        throw EOfficeError("não foi possível criar o arquivo zip: " + ErrorText(error));
    zip_error_fini(&error);
    ArchivePtr archive(raw);

    for (const Entry& e : entries_) {
        zip_int64_t index;
        if (!e.name.empty() && e.name.back() == '/') {
            index = zip_dir_add(archive.get(), e.name.c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            // The data outlives the archive: it is read when the archive closes.
            zip_source_t* data = zip_source_buffer(archive.get(), e.data.data(), e.data.size(), 0);
            if (!data)
                throw EOfficeError(e.name + ": " + ArchiveError(archive.get()));
            index = zip_file_add(archive.get(), e.name.c_str(), data, ZIP_FL_ENC_UTF_8);
            if (index < 0)
                zip_source_free(data);
        }
        if (index < 0)
            throw EOfficeError(e.name + ": " + ArchiveError(archive.get()));
        zip_set_file_compression(archive.get(), static_cast<zip_uint64_t>(index),
                                 e.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
    if (zip_close(archive.get()) != 0)
        throw EOfficeError("não foi possível gravar o arquivo zip: " + ArchiveError(archive.get()));
    archive.release();  // closed

    if (zip_source_open(target.get()) != 0)
        throw EOfficeError("não foi possível ler o arquivo zip gravado");
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const zip_int64_t n = zip_source_read(target.get(), buffer, sizeof buffer);
        if (n < 0) {
            zip_source_close(target.get());
            throw EOfficeError("não foi possível ler o arquivo zip gravado");
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    zip_source_close(target.get());
    return bytes;
}

}  // namespace velta::office
