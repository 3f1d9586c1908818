#include "platform/report/Picture.h"

#include <cairo.h>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>
#include <cstddef>
#include <cstdio>

#include <csetjmp>
#include <cstring>
#include <string>

#include "platform/report/support/PrintError.h"

namespace velta::report {
namespace {

struct PngSource {
    const unsigned char* data;
    std::size_t size;
    std::size_t pos;
};

cairo_status_t ReadPng(void* closure, unsigned char* out, unsigned int length) {
    auto* src = static_cast<PngSource*>(closure);
    if (src->size - src->pos < length) {
        return CAIRO_STATUS_READ_ERROR;
    }
    std::memcpy(out, src->data + src->pos, length);
    src->pos += length;
    return CAIRO_STATUS_SUCCESS;
}

cairo_surface_t* DecodePng(std::string_view bytes, std::string& error) {
    PngSource src{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(ReadPng, &src);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        error = std::string("damaged PNG image (") +
                cairo_status_to_string(cairo_surface_status(surface)) + ")";
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return surface;
}

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void JpegFail(j_common_ptr info) {
    auto* e = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, e->message);
    std::longjmp(e->jump, 1);
}

// Plain C state only between setjmp and longjmp: nothing here needs a destructor.
cairo_surface_t* DecodeJpeg(std::string_view bytes, char* message) {
    jpeg_decompress_struct info;
    JpegError err;
    info.err = jpeg_std_error(&err.manager);
    err.manager.error_exit = JpegFail;
    cairo_surface_t* volatile surface = nullptr;
    JSAMPLE* volatile row = nullptr;
    if (setjmp(err.jump)) {
        std::strncpy(message, err.message, JMSG_LENGTH_MAX);
        jpeg_destroy_decompress(&info);
        if (surface) {
            cairo_surface_destroy(surface);
        }
        std::free(row);
        return nullptr;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    const int width = static_cast<int>(info.output_width);
    const int height = static_cast<int>(info.output_height);
    surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    unsigned char* pixels = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    if (cmyk) {
        row = static_cast<JSAMPLE*>(std::malloc(static_cast<std::size_t>(width) * 4));
    }
    while (info.output_scanline < info.output_height) {
        unsigned char* line = pixels + static_cast<std::ptrdiff_t>(info.output_scanline) * stride;
        JSAMPROW target = cmyk ? row : line;
        jpeg_read_scanlines(&info, &target, 1);
        if (cmyk) {
            // Adobe writes CMYK inverted: each channel already holds 255 - ink.
            for (int x = 0; x < width; ++x) {
                const unsigned k = row[x * 4 + 3];
                line[x * 4 + 0] = static_cast<unsigned char>(row[x * 4 + 2] * k / 255);
                line[x * 4 + 1] = static_cast<unsigned char>(row[x * 4 + 1] * k / 255);
                line[x * 4 + 2] = static_cast<unsigned char>(row[x * 4 + 0] * k / 255);
                line[x * 4 + 3] = 0xFF;
            }
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::free(row);
    cairo_surface_mark_dirty(surface);
    return surface;
}

}  // namespace

std::shared_ptr<const Picture> Picture::Decode(std::string_view bytes) {
    cairo_surface_t* surface = nullptr;
    if (bytes.size() >= 8 && bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8)) {
        std::string error;
        surface = DecodePng(bytes, error);
        if (!surface) {
            throw EPrintError(error);
        }
    } else if (bytes.size() >= 3 && bytes.substr(0, 3) == std::string_view("\xFF\xD8\xFF", 3)) {
        char message[JMSG_LENGTH_MAX] = {};
        surface = DecodeJpeg(bytes, message);
        if (!surface) {
            throw EPrintError(std::string("damaged JPEG image (") + message + ")");
        }
    } else {
        throw EPrintError("not a JPEG or PNG image");
    }
    return std::shared_ptr<const Picture>(new Picture(surface));
}

Picture::Picture(_cairo_surface* surface) : surface_(surface) {
    width_ = cairo_image_surface_get_width(surface);
    height_ = cairo_image_surface_get_height(surface);
}

Picture::~Picture() {
    cairo_surface_destroy(surface_);
}

}  // namespace velta::report
