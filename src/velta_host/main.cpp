// velta-host: the stand-in for the host ERP program that loads libvelta.so.
#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int selfCheck(const char* libraryPath) {
    void* handle = dlopen(libraryPath, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        std::fprintf(stderr, "velta-host: cannot load %s: %s\n", libraryPath, dlerror());
        return 1;
    }
    std::printf("velta-host: %s loaded\n", libraryPath);
    dlclose(handle);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string library = VELTA_LIBRARY_PATH;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--library") == 0 && i + 1 < argc) {
            library = argv[++i];
        } else if (std::strcmp(argv[i], "--self-check") == 0) {
            // the only mode so far
        } else {
            std::fprintf(stderr, "velta-host: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    return selfCheck(library.c_str());
}
