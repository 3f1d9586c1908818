// "Exporta XML" on the service-invoice page: the document server exports
// each selected invoice (its number, issue date and the company's town) and
// answers the address of the file, which is fetched only from that server
// and kept only when it is XML, as folder/<number>.xml.

#include <fstream>
#include <iterator>
#include <string>

#include "edoc/factory/ManagerEdoc.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "framework/global/DataBaseAccess.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/os/Files.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;

namespace {

bool SoDigitos(const std::string& texto) {
    return !texto.empty() && texto.find_first_not_of("0123456789") == std::string::npos;
}

// An XML document: its first character past blanks and a byte-order mark
// opens a tag.
bool DocumentoXml(const std::string& bytes) {
    const auto inicio = bytes.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    return inicio != std::string::npos && bytes[inicio] == '<';
}

}  // namespace

void TF_eDoc_Nativo::exportarXmlNFSe(db::Dataset& query, const std::string& pasta) {
    exibirLog("Recuperando XML", kCorLogPadrao);
    for (query.First(); !query.Eof(); query.Next()) {
        try {
            db::Params p;
            p.CreateParam("ID_NOTA_FISCAL").SetValue(query.FieldByName("ID_NOTA_FISCAL").Value());
            const auto nota = framework::FirstRow(
                "SELECT /*PRG# 9038*/ NF.DATA_EMISSAO, NF.NUMERO_DOCUMENTO FROM "
                "VELTA_NFE.NOTA_FISCAL NF WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL",
                p);
            if (!nota)
                throw rtl::Exception("Nota fiscal de serviço não encontrada.");
            const std::string numero = rtl::Trim(rtl::VarToStr(nota->Field("NUMERO_DOCUMENTO")));
            // The number names the file: digits only.
            if (!SoDigitos(numero))
                throw rtl::Exception("Número de NFS-e inválido: " + numero);
            const std::string data =
                rtl::FormatDateTime("dd/mm/yyyy", nota->Field("DATA_EMISSAO").AsDateTime());
            if (!Q_Parametros.Active())
                Q_Parametros.Open();
            const std::string endereco =
                IdHTTP1->post("nfse", "exportaxml",
                              {{"DtInicial", data},
                               {"DtFinal", data},
                               {"NInicial", numero},
                               {"NFinal", numero},
                               {"Tipo", "EMISSAO"},
                               {"NomeCidade", Q_Parametros.FieldByName("CIDADE").AsString()},
                               {"URL", "1"},
                               {"CNPJ", Q_Parametros.FieldByName("CNPJ").AsString()}});
            validaException(endereco);
            net::DownloadedFile arquivo = IdHTTP1->baixar(rtl::Trim(endereco), numero + ".xml");
            std::ifstream in(arquivo.Path(), std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>()};
            if (!DocumentoXml(bytes))
                throw rtl::Exception("O arquivo informado pelo Manager eDoc não é um XML.");
            std::string destino = pasta;
            if (destino.empty() || destino.back() != '/')
                destino += '/';
            if (!os::WriteNewFile(destino + numero + ".xml", bytes))
                throw rtl::Exception("Não foi possível gravar " + destino + numero + ".xml");
        } catch (const rtl::EAbort&) {
            throw;
        } catch (const std::exception& e) {
            const std::string texto = std::string("Problemas ao exportar XML!\r") + e.what();
            ui::MessageDlg(texto, ui::MsgDlgType::mtError, ui::mbOK);
            habilitarBotoesEdoc(true, false);
            throw rtl::Exception(texto);
        }
    }
}
