#include "edoc/common/ImpressaoConsoles.h"

#include "framework/global/FilesShell.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/db/dataset/Field.h"
#include "platform/os/Shell.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

bool DocumentoImprimivel(TipoImpressao tipo, const std::string& situacao, int forma) {
    if (forma != 1)
        return true;
    switch (tipo) {
        case TipoImpressao::MDFe:
            return situacao == "E" || situacao == "A" || situacao == "C";
        case TipoImpressao::CTe:
            return situacao == "A" || situacao == "C";
        case TipoImpressao::NFe:
            break;
    }
    return situacao == "A";
}

bool DocumentoImprimivel(TipoImpressao tipo, db::Dataset& q, const char* campoSituacao) {
    return DocumentoImprimivel(tipo, rtl::Trim(q.FieldByName(campoSituacao).AsString()),
                               q.FieldByName("FORMA_EMISSAO").AsInteger());
}

void AvisoNaoImpressos(const std::string& naoImpressos, bool algumImpresso) {
    if (naoImpressos.empty())
        return;
    std::string texto = "Os Documentos " + naoImpressos +
                        " não serão impressos pois não se encontram Autorizados, Cancelados ou "
                        "Denegados!";
    if (algumImpresso)
        texto += "\rOS outros Documentos Selecionados foram impressos!";
    MessageDlg(texto, MsgDlgType::mtWarning, mbOK);
}

void AcrescentaNumero(std::string& lista, const std::string& numero) {
    if (!lista.empty())
        lista += ", ";
    lista += numero;
}

void FalhasImpressao::Acrescenta(const std::string& numero, const std::exception& e) {
    AcrescentaNumero(documentos, numero);
    erro = e.what();
}

void FalhasImpressao::Avisa() const {
    if (documentos.empty())
        return;
    MessageDlg("Os Documentos " + documentos + " não foram impressos: falha na impressão.\r" + erro,
               MsgDlgType::mtError, mbOK);
}

void ImprimePdf(const std::string& caminho) {
    if (!ImprimeArquivo(caminho))
        throw rtl::Exception("O arquivo " + caminho +
                             " não foi enviado à impressora: o programa de impressão \"" +
                             os::kPrintProgram + "\" não está instalado.");
}

void AbrePdf(const std::string& caminho, const std::function<void()>& aberto) {
    const std::string falha = FalhaAoAbrirArquivo(caminho);
    if (!falha.empty())
        throw rtl::Exception(falha);
    if (aberto)
        aberto();
}

std::string MesclarPdfs(const std::vector<std::string>& arquivos, const std::string& prefixo) {
    rtl::TStringList lista;
    for (const std::string& pdf : arquivos)
        lista.Add(pdf);
    return MesclaPDFs(lista, prefixo + rtl::FormatDateTime("ddmmyyyyhhnnss", rtl::Now()) + ".pdf");
}
