#include <cairo.h>
#include <gtest/gtest.h>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>
#include <cstddef>
#include <cstdio>

#include <string>
#include <vector>

#include "ReportTestSupport.h"
#include "platform/report/GraphicElements.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"

using namespace velta::report;

namespace {

std::string SolidJpeg(int w, int h, unsigned char r, unsigned char g, unsigned char b) {
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(w);
    info.image_height = static_cast<JDIMENSION>(h);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(w) * 3);
    for (int x = 0; x < w; ++x) {
        row[x * 3] = r, row[x * 3 + 1] = g, row[x * 3 + 2] = b;
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&info, &p, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string jpeg(reinterpret_cast<char*>(buffer), size);
    free(buffer);
    return jpeg;
}

// At 96 dpi a pixel of the rendered page is 25.4 / 96 mm.
int Px(double mm) {
    return static_cast<int>(mm * 96 / 25.4);
}

}  // namespace

TEST(Image, JpegAndPngFromFilesAndBlobsLandWhereTheyShould) {
    test::TempDir dir;
    test::WriteFile(dir / "logo.png", test::SolidPng(40, 20, 1, 0, 0));  // red, 10.6 x 5.3 mm

    auto data = std::make_unique<MemoryPipeline>(
        "ppFotos", std::vector<FieldInfo>{{"FOTO", "", FieldType::Blob}});
    data->AddRow({SolidJpeg(40, 20, 0, 0, 255)});  // blue
    Report r("Imagens");
    r.PrinterSetup.MarginLeft = r.PrinterSetup.MarginTop = 0;
    r.AddPipeline(std::move(data));
    r.DataPipeline = "ppFotos";
    Band& band = r.AddBand(BandKind::Detail, "Detalhe", 60);

    auto& natural = band.Add<Image>("imgNatural");
    natural.LoadFromFile(dir / "logo.png");
    natural.Left = 10, natural.Top = 10, natural.Width = 30, natural.Height = 30;

    auto& stretched = band.Add<DBImage>("dbFoto");
    stretched.DataField = "FOTO";
    stretched.Stretch = true;
    stretched.Left = 10, stretched.Top = 45, stretched.Width = 60, stretched.Height = 10;

    auto& fitted = band.Add<Image>("imgProporcional");
    fitted.LoadFromBytes(test::SolidPng(40, 20, 1, 0, 0));
    fitted.Stretch = fitted.MaintainAspectRatio = fitted.Center = true;
    fitted.Left = 100, fitted.Top = 10, fitted.Width = 40, fitted.Height = 40;

    const std::string png = r.Generate().Png(0, 96);
    struct Probe {
        const char* where;
        double x, y;
        unsigned rgb;
    };
    const Probe probes[] = {
        {"natural size", 15, 12, 0xFF0000},
        {"right of the natural size", 25, 12, 0xFFFFFF},
        {"below the natural size", 15, 20, 0xFFFFFF},
        {"stretched to the far end", 68, 50, 0x0000FF},
        {"proportional, centred", 120, 30, 0xFF0000},
        {"proportional, above the picture", 120, 14, 0xFFFFFF},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.where);
        const unsigned got = test::PngPixel(png, Px(p.x), Px(p.y));
        // JPEG is lossy: compare each channel loosely.
        for (int shift : {16, 8, 0}) {
            EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF),
                        static_cast<int>((p.rgb >> shift) & 0xFF), 24);
        }
    }
}
