/*
 * Finds the folder of XSD files for a layout and checks that it can be used. LayoutFolder takes
 * the configured folder or asks SchemasRoot, which tries a short list of candidates worked out
 * from the place of the running binary. Nothing is cached, so each call looks at the disk again,
 * and failure is reported by an exception whose text lists what was tried.
 */
#include "platform/fiscalkit/SchemaFolders.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/rtl/Exceptions.h"

namespace velta::fiscalkit {

namespace fs = std::filesystem;

namespace {

// The file the kit's code was loaded from: the shared library it is part of,
// or the program itself.
fs::path KitOwnFile(bool& isProgram) {
    Dl_info info{};
    link_map* map = nullptr;
    isProgram = true;
    // The address of a function of this file leads to the loaded object that contains it. The
    // dynamic linker gives the main program an empty l_name, so a non-empty name means a shared
    // library. A failed lookup is treated as the program.
    if (dladdr1(reinterpret_cast<void*>(&SchemasRoot), &info, reinterpret_cast<void**>(&map),
                RTLD_DL_LINKMAP) != 0 &&
        map != nullptr && map->l_name != nullptr && map->l_name[0] != '\0') {
        isProgram = false;
        std::error_code error;
        const fs::path file = fs::absolute(map->l_name, error);
        return error ? fs::path() : file;
    }
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : program;
}

bool IsSchemaFolder(const fs::path& folder) {
    std::error_code error;
    return fs::is_directory(folder, error);
}

// The places to look at, in order.
std::vector<fs::path> SchemaRootCandidates() {
    std::vector<fs::path> candidates;
    bool isProgram = true;
    const fs::path file = KitOwnFile(isProgram);
    // Without the binary's own path there is nothing to start from; the empty list makes
    // SchemasRoot throw without a "procurada em" part.
    if (file.empty())
        return candidates;
    const fs::path folder = file.parent_path();
    // Installed: the data folder beside the library's (or program's) folder.
    candidates.push_back((folder / (isProgram ? VELTA_BINDIR_TO_SCHEMAS : VELTA_LIBDIR_TO_SCHEMAS))
                             .lexically_normal());
    // Built, not installed: the same folder at the top of the build tree that
    // holds the file (the folder with CMakeCache.txt).
    for (fs::path up = folder; !up.empty(); up = up.parent_path()) {
        std::error_code error;
        if (fs::exists(up / "CMakeCache.txt", error)) {
            candidates.push_back(up / "share/velta/fiscal/schemas");
            break;
        }
        // The parent of the root folder is the root itself, so without this test the loop would
        // never end.
        if (up == up.root_path())
            break;
    }
    return candidates;
}

}  // namespace

std::string SchemasRoot() {
    const std::vector<fs::path> candidates = SchemaRootCandidates();
    std::string looked;
    for (const fs::path& candidate : candidates) {
        // The first candidate that exists wins, so an installed folder goes before the build
        // tree's. Whether it holds the wanted layout is left to LayoutFolder.
        if (IsSchemaFolder(candidate))
            return candidate.string();
        looked += (looked.empty() ? "" : ", ") + candidate.string();
    }
    throw rtl::Exception(
        "Pasta dos esquemas fiscais publicados não encontrada" +
        (looked.empty() ? std::string() : " (procurada em " + looked + ")") +
        "; informe-a em DiretorioEsquemas da configuração do componente, com uma pasta por "
        "leiaute (nfe_v4_0, cte_v4_0, mdfe_v3_0, ...)");
}

std::string LayoutFolder(const std::string& configured, const std::string& layout,
                         const std::string& settings) {
    // A configured folder is taken as the layout's own folder and gets no layout name added.
    // Otherwise "nfe_v4_0" gives the root followed by "/nfe_v4_0", and the slash is added below.
    // Either way the string is not empty when back() reads it.
    std::string folder = configured.empty() ? SchemasRoot() + "/" + layout : configured;
    if (folder.back() != '/')
        folder += '/';
    const std::string source = configured.empty() ? ""
                               : settings.empty() ? " (DiretorioEsquemas)"
                                                  : " (DiretorioEsquemas de " + settings + ")";
    if (!IsSchemaFolder(folder))
        throw rtl::Exception("A pasta de esquemas " + folder + " do leiaute " + layout + source +
                             " não existe ou não é uma pasta");
    // On a folder, read permission allows listing it and execute permission allows opening the
    // files in it; both are needed.
    if (access(folder.c_str(), R_OK | X_OK) != 0)
        throw rtl::Exception("A pasta de esquemas " + folder + " do leiaute " + layout + source +
                             " não pode ser lida");
    return folder;
}

}  // namespace velta::fiscalkit
