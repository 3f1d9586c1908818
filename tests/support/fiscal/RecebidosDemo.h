#pragma once

// What the procure-to-pay tests and the import benchmark share: the NF-e the
// demo supplier Agropecuária Três Rios (CNPJ 61.585.865/0001-51, supplier
// 58500 of the demo) issues to the demo company, the documents of a DF-e
// distribution answer and the register row the company's distribution
// query (the process beside the library that fills the register) writes for
// each.

#include <string>
#include <utility>
#include <vector>

#include "edoc/factory/U_ControleTipoDocumento.h"
#include "peers/sefaz/NotasDeTerceiros.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/fiscalkit/Compression.h"
#include "platform/fiscalkit/XmlText.h"

namespace velta::testing {

inline const std::string kCnpjFornecedorDemo = "61585865000151";

// NF-e `numero`: 50 head of cattle (the supplier's code 1001, mapped in the
// demo) and 500 kg of coarse salt (its code 2002, not mapped yet), 10 400,00
// billed in `parcelas` instalments 30 days apart (0: paid in cash), signed
// with the supplier's PKCS#12 `certificado`.
inline peers::NotaDeTerceiro NotaFornecedorDemo(const std::string& certificado,
                                                const std::string& senha, int numero,
                                                int parcelas = 2) {
    peers::NotaDeTerceiro n;
    n.emitenteCnpj = kCnpjFornecedorDemo;
    n.emitenteNome = "AGROPECUARIA TRES RIOS LTDA";
    n.certificado = certificado;
    n.senhaCertificado = senha;
    n.destinatarioCnpj = "11222333000181";
    n.numero = numero;
    n.valor = rtl::Currency::FromCents(1040000);
    n.parcelas = parcelas;
    peers::ItemDeTerceiro boi;
    boi.quantidade = 50;
    boi.valor = rtl::Currency::FromCents(1000000);
    peers::ItemDeTerceiro sal;
    sal.codigo = "2002";
    sal.descricao = "SAL GROSSO";
    sal.ncm = "25010020";
    sal.unidade = "KG";
    sal.quantidade = 500;
    sal.valor = rtl::Currency::FromCents(40000);
    n.itens = {boi, sal};
    return n;
}

// The documents of a distribution answer (retDistDFeInt), in its order: each
// one's NSU and its text unzipped.
inline std::vector<std::pair<std::string, std::string>> DocumentosDistribuidos(
    const std::string& resposta) {
    std::vector<std::pair<std::string, std::string>> documentos;
    for (const TDocZipDistribuicao& d : lerDocZipsDistribuicao(resposta))
        documentos.emplace_back(d.nsu, fiscalkit::DecompressMessage(d.docZip));
    return documentos;
}

// The register row of company 1 for an authorised NF-e or CT-e `xml` of the
// distribution's NSU `nsu`, its summary data, its XML still to be
// downloaded; nothing for a document without its protocol (a summary, an
// event). True when a row was written.
inline bool RegistraDistribuido(db::Database& banco, const std::string& nsu,
                                const std::string& xml) {
    auto doc = fiscalkit::ParseXml(xml);
    const bool cte = fiscalkit::FindElement(doc.Root(), "infCte") != nullptr;
    xmlNode* prot = fiscalkit::FindElement(doc.Root(), "infProt");
    xmlNode* ide = fiscalkit::FindElement(doc.Root(), "ide");
    xmlNode* emit = fiscalkit::FindElement(doc.Root(), "emit");
    if (prot == nullptr || ide == nullptr || emit == nullptr)
        return false;
    db::Params p;
    p.CreateParam("NSU").SetAsString(nsu);
    p.CreateParam("CHAVE").SetAsString(fiscalkit::ElementText(prot, cte ? "chCTe" : "chNFe"));
    p.CreateParam("NUMERO").SetAsString(fiscalkit::ElementText(ide, cte ? "nCT" : "nNF"));
    p.CreateParam("SERIE").SetAsString(fiscalkit::ElementText(ide, "serie"));
    p.CreateParam("VALOR").SetAsString(
        cte ? fiscalkit::ElementText(fiscalkit::FindElement(doc.Root(), "vPrest"), "vTPrest")
            : fiscalkit::ElementText(fiscalkit::FindElement(doc.Root(), "ICMSTot"), "vNF"));
    p.CreateParam("CNPJ").SetAsString(fiscalkit::ElementText(emit, "CNPJ"));
    p.CreateParam("NOME").SetAsString(fiscalkit::ElementText(emit, "xNome"));
    p.CreateParam("TIPO").SetAsString(cte ? "CTE" : "NFE");
    banco.ExecSQL(
        "INSERT INTO VELTA_FIS.MDE_CONSULTARETORNO (CODIGO_EMPRESA, NSU, CHAVE, HANDLE, DHEMI, "
        "TIPO_CONSULTA, SERIE, NNF, SITUACAO_NFE, VALOR_TOTAL, CNPJ_EMITENTE, NOME_EMITENTE, "
        "CIENCIAOPERACAO_CONFIRMADA, XML_DOWNLOAD, XML_EXPORTADO, WEBSERVICE_RETORNO, "
        "DATA_HORA_CRIACAO, ARQUIVO_XML_INVALIDO, CHAVE_IMPORTADAMANUAL, IGNORAR_IMPORTACAO, "
        "ORIGEM_XML) VALUES (1, :NSU, :CHAVE, :NSU, TRUNC(SYSDATE), :TIPO, :SERIE, :NUMERO, "
        "'AUTORIZADA', :VALOR, :CNPJ, :NOME, 'N', 'N', 'N', 'XML Resumo', SYSDATE, 'N', 'N', 0, "
        "'A')",
        p);
    return true;
}

}  // namespace velta::testing
