// The XML export of a service invoice.

#include "edoc/common/ExportacaoNFSe.h"

#include <fstream>
#include <iterator>

#include "edoc/factory/ManagerEdoc.h"
#include "framework/global/DataBaseAccess.h"
#include "platform/db/Params.h"
#include "platform/os/Files.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

using namespace velta;

namespace {

bool SoDigitosNFSe(const std::string& texto) {
    return !texto.empty() && texto.find_first_not_of("0123456789") == std::string::npos;
}

// An XML document: its first character past blanks and a byte-order mark
// opens a tag.
bool DocumentoXmlNFSe(const std::string& bytes) {
    const auto inicio = bytes.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    return inicio != std::string::npos && bytes[inicio] == '<';
}

}  // namespace

void ExportarXmlNFSe(TManagerEdoc& servidor, const rtl::Variant& id_nota_fiscal,
                     const std::string& cidade, const std::string& cnpj, const std::string& pasta) {
    db::Params p;
    p.CreateParam("ID_NOTA_FISCAL").SetValue(id_nota_fiscal);
    const auto nota = framework::FirstRow(
        "SELECT /*PRG# 9038*/ NF.DATA_EMISSAO, NF.NUMERO_DOCUMENTO FROM "
        "VELTA_NFE.NOTA_FISCAL NF WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL",
        p);
    if (!nota)
        throw rtl::Exception("Nota fiscal de serviço não encontrada.");
    const std::string numero = rtl::Trim(rtl::VarToStr(nota->Field("NUMERO_DOCUMENTO")));
    // The number names the file: digits only.
    if (!SoDigitosNFSe(numero))
        throw rtl::Exception("Número de NFS-e inválido: " + numero);
    const std::string data =
        rtl::FormatDateTime("dd/mm/yyyy", nota->Field("DATA_EMISSAO").AsDateTime());
    const std::string endereco = servidor.post("nfse", "exportaxml",
                                               {{"DtInicial", data},
                                                {"DtFinal", data},
                                                {"NInicial", numero},
                                                {"NFinal", numero},
                                                {"Tipo", "EMISSAO"},
                                                {"NomeCidade", cidade},
                                                {"URL", "1"},
                                                {"CNPJ", cnpj}});
    servidor.validaException(endereco);
    net::DownloadedFile arquivo = servidor.baixar(rtl::Trim(endereco), numero + ".xml");
    std::ifstream in(arquivo.Path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!DocumentoXmlNFSe(bytes))
        throw rtl::Exception("O arquivo informado pelo Manager eDoc não é um XML.");
    std::string destino = pasta;
    if (destino.empty() || destino.back() != '/')
        destino += '/';
    if (!os::WriteNewFile(destino + numero + ".xml", bytes))
        throw rtl::Exception("Não foi possível gravar " + destino + numero + ".xml");
}
