// What the build installs finds its data from where it lies, never from the
// tree it was built from: the library, the host program and the stand-in
// services hold no path of the source tree (a schema folder, a sample, a
// source file's name handed to a library).
#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

TEST(Installed, TheProgramsHoldNoPathOfTheSourceTree) {
    const std::string source = VELTA_SOURCE_DIR "/";
    for (const char* file :
         {VELTA_LIBRARY_FILE, VELTA_HOST_FILE, VELTA_SEFAZ_FILE, VELTA_DOCUMENT_SERVER_FILE,
          VELTA_INSURER_FILE, VELTA_TRANSPORT_FILE}) {
        std::ifstream in(file, std::ios::binary | std::ios::ate);
        ASSERT_TRUE(in) << file;
        std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
        in.seekg(0);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        const std::size_t at = bytes.find(source);
        EXPECT_EQ(at, std::string::npos)
            << file << " holds \"" << bytes.substr(at, bytes.find('\0', at) - at) << "\"";
    }
}

}  // namespace
