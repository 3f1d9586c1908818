// Main module of libvelta.so: the routines the host calls. Each runs inside
// GuardExport, so no exception unwinds through a C-linkage export. The
// start-up at load is in LoadTime.cpp, linked after every other module.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "host/Export.h"
#include "host/HostEntry.h"
#include "host/HostForms.h"
#include "host/HostPrint.h"
#include "host/VeltaExports.h"

VELTA_EXPORT void DBSync(void* unused1, struct sqlite3* handle, void* unused3) {
    (void)unused1;
    (void)unused3;
    velta::host::GuardExport([handle] { velta::host::Synchronise(handle); });
}

VELTA_EXPORT void DBSyncPostgreSQL(void* unused1, struct pg_conn* handle, void* unused3) {
    (void)unused1;
    (void)unused3;
    velta::host::GuardExport([handle] { velta::host::Synchronise(handle); });
}

VELTA_EXPORT void executa_faturamento(void* unused, bool modal) {
    (void)unused;
    velta::host::GuardExport([modal] { velta::host::OpenBillingConsole(modal); });
}

VELTA_EXPORT int velta_host_abre_formulario(const char* formClass, bool modal, char* reason,
                                            int reasonSize) {
    int aberto = 0;
    const std::string classe = formClass != nullptr ? formClass : "";
    std::string motivo;
    velta::host::GuardExport(
        [&] { aberto = velta::host::OpenRegisteredForm(classe, modal) ? 1 : 0; }, &motivo);
    if (!motivo.empty()) {
        aberto = -1;
        if (reason != nullptr && reasonSize > 0) {
            const std::size_t tamanho = std::min(motivo.size(), std::size_t(reasonSize) - 1);
            std::memcpy(reason, motivo.data(), tamanho);
            reason[tamanho] = '\0';
        }
    }
    return aberto;
}

VELTA_EXPORT int velta_host_lista_formularios(VeltaHostFormularioProc each, void* context) {
    int quantos = -1;
    if (each == nullptr)
        return quantos;
    velta::host::GuardExport([&] {
        const std::vector<velta::host::RegisteredScreen> telas = velta::host::ListRegisteredForms();
        for (const velta::host::RegisteredScreen& tela : telas)
            each(tela.formClass.c_str(), tela.folder.c_str(), tela.caption.c_str(),
                 tela.failure.c_str(), context);
        quantos = static_cast<int>(telas.size());
    });
    return quantos;
}

VELTA_EXPORT int velta_host_imprime_motivo(const char* routine, const char* keys, double returnId,
                                           double property, const char* previewPdf,
                                           double firstForm, char* reason, int reasonSize) {
    int resultado = -1;
    if (reason != nullptr && reasonSize > 0)
        reason[0] = '\0';
    velta::host::ImpressaoHost impressao;
    impressao.rotina = routine != nullptr ? routine : "";
    impressao.devolucao = returnId;
    impressao.propriedade = property;
    impressao.preview = previewPdf != nullptr ? previewPdf : "";
    impressao.primeiroFormulario = firstForm;
    if (!velta::host::LeChavesNotas(keys != nullptr ? keys : "", impressao.notas))
        return resultado;
    resultado = -2;
    velta::host::GuardExport([&] {
        std::string motivo;
        resultado = velta::host::ImprimeNotasDoHost(impressao, &motivo);
        if (reason != nullptr && reasonSize > 0) {
            const std::size_t tamanho = std::min(motivo.size(), std::size_t(reasonSize) - 1);
            std::memcpy(reason, motivo.data(), tamanho);
            reason[tamanho] = '\0';
        }
    });
    return resultado;
}

VELTA_EXPORT int velta_host_imprime(const char* routine, const char* keys, double returnId,
                                    double property, const char* previewPdf) {
    return velta_host_imprime_motivo(routine, keys, returnId, property, previewPdf, 0, nullptr, 0);
}

VELTA_EXPORT void LibExit(void) {
    velta::host::GuardExport([] { velta::host::Shutdown(); });
}
