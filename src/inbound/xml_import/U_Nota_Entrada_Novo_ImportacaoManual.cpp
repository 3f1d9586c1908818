// The received-document tab's two ways of storing a document's complete XML
// in the register: the manual import of the NF-e and CT-e files the user
// picks (each checked against the selected company, its schema and its
// signature, and stored in one transaction of its own, so that a refused or
// failing file leaves the others as they are), and the complete download of
// the document that an inbound invoice is being generated from, from
// SEFAZ's DF-e distribution (an NF-e by its key, a CT-e by its own NSU).

#include <fstream>
#include <memory>
#include <vector>

#include "edoc/factory/U_ControleTipoDocumento.h"
#include "framework/global/DataBaseAccess.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "inbound/xml_import/ConfiancaDocumentoRecebido.h"
#include "inbound/xml_import/DadosXmlRecebido.h"
#include "inbound/xml_import/LeitorXml.h"
#include "inbound/xml_import/RegistroXmlRecebido.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/fiscalkit/Components.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

const char* const kIndisponivel =
    "Indisponibilidade na consulta com a Sefaz, aguarde e tente novamente mais tarde.";
const char* const kResumo =
    "Xml completo ainda não disponível, caso a chave não possua um manifesto de ciência execute-o "
    "novamente e aguarde até a Sefaz disponibilizar o arquivo completo.";

std::string Digitos(const std::string& texto) {
    std::string d;
    for (char c : texto)
        if (c >= '0' && c <= '9')
            d += c;
    return d;
}

bool Existe(const char* sql, const std::string& chave) {
    db::Params p;
    p.CreateParam("CHAVE").SetAsString(chave);
    return framework::FirstRow(sql, p).has_value();
}

inbound::TTipoDocumentoRecebido TipoRecebido(const std::string& especie) {
    return rtl::UpperCase(especie) == "CTE" ? inbound::TTipoDocumentoRecebido::CTe
                                            : inbound::TTipoDocumentoRecebido::NFe;
}

rtl::Variant TextoOuNulo(const std::string& texto) {
    return texto.empty() ? rtl::Variant() : rtl::Variant(texto);
}

// The grid's updates off while the download works on its rows.
class ControlesDesligados {
public:
    explicit ControlesDesligados(db::Dataset& d) : d_(d) { d_.DisableControls(); }
    ~ControlesDesligados() { d_.EnableControls(); }
    ControlesDesligados(const ControlesDesligados&) = delete;
    ControlesDesligados& operator=(const ControlesDesligados&) = delete;

private:
    db::Dataset& d_;
};

}  // namespace

void TF_Nota_Entrada_Novo::btnImportarManualClick(Component* Sender) {
    dlgOpenXML.Filter = "Arquivos XML|*.xml";
    dlgOpenXML.DefaultExt = "xml";
    dlgOpenXML.AllowMultiSelect = true;
    dlgOpenXML.Files.clear();
    if (!dlgOpenXML.Execute())
        return;
    std::vector<std::string> arquivos = dlgOpenXML.Files;
    if (arquivos.empty())
        arquivos.push_back(dlgOpenXML.FileName);
    for (const std::string& arquivo : arquivos) {
        TArquivoXmlManual lido;
        try {
            lido = LerDadosXML(arquivo);
        } catch (const rtl::EAbort&) {
            throw;
        } catch (const std::exception& e) {
            // A file that is no XML is refused; the next one is still read.
            EscreveResultado("Não é permitido importar o arquivo " + arquivo + ": " + e.what(),
                             clRed);
            continue;
        }
        GravarXMLManual(lido);
    }
    vLimpaMemo = false;
    btnLocalizaClick(Sender);
}

TF_Nota_Entrada_Novo::TArquivoXmlManual TF_Nota_Entrada_Novo::LerDadosXML(
    const std::string& arquivo) {
    TArquivoXmlManual lido;
    // The file's size is checked before it is read, and the checked reader
    // refuses a DOCTYPE, so no entity grows it afterwards.
    lido.texto = inbound::LeArquivoXml(arquivo);
    lido.documento = std::make_shared<const inbound::TDocumentoXml>(lido.texto);
    lido.dados = inbound::LeDadosXmlRecebido(*lido.documento);
    // Without its information node or its protocol the file names no
    // document the register could hold.
    if (!lido.dados.estrutura || lido.dados.chave.empty())
        MessageDlg("Erro ao encontrar a estrutura do XML.", MsgDlgType::mtError, mbOK);
    return lido;
}

std::string TF_Nota_Entrada_Novo::RetornaCNPJTomador(const std::string& xml,
                                                     const std::string& especie) {
    try {
        return inbound::CnpjTomador(inbound::TDocumentoXml(xml), especie);
    } catch (const std::exception&) {
        return {};
    }
}

void TF_Nota_Entrada_Novo::GravarXMLManual(const TArquivoXmlManual& arquivo) {
    const inbound::TDadosXmlRecebido& d = arquivo.dados;
    const std::string& k = d.chave;
    if (!d.estrutura || k.empty())
        return;
    const double selecionada = empresasLista.empty() ? codigo_empresa : EmpresaSelecionada();
    const std::string cnpj = selecionada == 0 ? std::string() : inbound::CnpjDaEmpresa(selecionada);
    // The head company of the CNPJ: the lowest code that has it.
    db::Params pm;
    pm.CreateParam("CGC").SetAsString(cnpj);
    const auto matriz = framework::FirstRow(
        "SELECT /*PRG# 1753*/ MIN(CODIGO_EMPRESA) CODIGO_EMPRESA FROM VELTA_FIS.EMPRESA"
        " WHERE VELTA.SO_NUMERO(CGC) = :CGC",
        pm);
    const rtl::Variant empresa = matriz ? matriz->Field("CODIGO_EMPRESA") : rtl::Variant();

    const std::string recusa = "Não é permitido importar a chave " + k;
    if (Existe("SELECT /*PRG# 1753*/ SEQUENCIAL_NOTA_ENTRADA FROM VELTA_MAT.NOTA_ENTRADA"
               " WHERE CHAVE_ACESSO_NFE = :CHAVE AND NVL(SITUACAO, 'A') <> 'C'",
               k)) {
        EscreveResultado(recusa + ", pois já possui uma nota de entrada", clRed);
        return;
    }
    if (cnpj.empty() || Digitos(inbound::CnpjTomador(*arquivo.documento, d.especie)) != cnpj) {
        EscreveResultado(recusa + " Tomador diferente da empresa selecionada", clRed);
        return;
    }
    if (Existe("SELECT /*PRG# 1753*/ ID_MDE_XMLNFE FROM VELTA_FIS.MDE_XMLNFE WHERE CHAVE = :CHAVE",
               k)) {
        EscreveResultado(recusa + " já possui download", clRed);
        return;
    }
    // A received document is data until its schema, signature, key,
    // protocol, recipient, environment and signer pass.
    try {
        inbound::ConfereXmlRecebido(*arquivo.documento, arquivo.texto, d.especie);
        inbound::ConfereDocumentoConfiavel(*arquivo.documento, TipoRecebido(d.especie),
                                           selecionada);
    } catch (const std::exception& e) {
        EscreveResultado(recusa + ": " + e.what(), clRed);
        return;
    }

    const std::string especie = rtl::UpperCase(d.especie);
    rtl::Variant registro = inbound::RegistroDaChave(k);
    const bool novo = registro.IsNullOrEmpty();
    db::Database::Savepoint transacao(framework::DataBase());
    if (novo) {
        db::Params p;
        p.CreateParam("CODIGO_EMPRESA").SetValue(empresa);
        p.CreateParam("CHAVE").SetAsString(k);
        if (d.emissao != 0)
            p.CreateParam("DHEMI").SetAsDateTime(d.emissao);
        else
            p.CreateParam("DHEMI").SetValue(rtl::Variant());
        p.CreateParam("TIPO_CONSULTA").SetAsString(especie);
        p.CreateParam("SERIE").SetValue(TextoOuNulo(d.serie));
        p.CreateParam("NNF").SetValue(TextoOuNulo(d.numero));
        if (especie == "NFE" && !d.valor.empty())
            p.CreateParam("VALOR_TOTAL").SetAsFloat(inbound::MoedaXml(d.valor).ToDouble());
        else
            p.CreateParam("VALOR_TOTAL").SetValue(rtl::Variant());
        p.CreateParam("CNPJ_EMITENTE").SetValue(TextoOuNulo(d.cnpjEmitente));
        p.CreateParam("NOME_EMITENTE").SetValue(TextoOuNulo(d.nomeEmitente));
        framework::Execute(
            framework::SqlLines(
                {"INSERT /*PRG# 1753*/ INTO VELTA_FIS.MDE_CONSULTARETORNO (CODIGO_EMPRESA, NSU,",
                 "  CHAVE, HANDLE, DHEMI, TIPO_CONSULTA, SERIE, NNF, SITUACAO_NFE, VALOR_TOTAL,",
                 "  CNPJ_EMITENTE, NOME_EMITENTE, CIENCIAOPERACAO_CONFIRMADA, XML_DOWNLOAD,",
                 "  XML_EXPORTADO, ARQUIVO_XML_INVALIDO, DATA_HORA_CRIACAO, WEBSERVICE_RETORNO,",
                 "  CHAVE_IMPORTADAMANUAL, IGNORAR_IMPORTACAO, ORIGEM_XML)",
                 "VALUES (:CODIGO_EMPRESA, 99999, :CHAVE, '99999', :DHEMI, :TIPO_CONSULTA, :SERIE,",
                 "  :NNF, 'AUTORIZADA', :VALOR_TOTAL, :CNPJ_EMITENTE, :NOME_EMITENTE, 'N', 'N',",
                 "  'N', 'N', SYSDATE, 'Importaçao Manual', 'N', 0, 'M')"}),
            p);
        registro = inbound::RegistroDaChave(k);
    }
    inbound::GravaXmlRecebido(k, registro, especie, arquivo.texto);
    db::Params pr;
    pr.CreateParam("ID").SetValue(registro);
    framework::Execute(
        "UPDATE /*PRG# 1753*/ VELTA_FIS.MDE_CONSULTARETORNO SET CIENCIAOPERACAO_CONFIRMADA = 'S',"
        " XML_DOWNLOAD = 'S', XML_EXPORTADO = 'S', ARQUIVO_XML_INVALIDO = 'N', ORIGEM_XML = 'M',"
        " IGNORAR_IMPORTACAO = 0 WHERE ID_MDECONSULTARETORNO = :ID",
        pr);
    transacao.Keep();
    EscreveResultado(novo ? "Importada a chave " + k + "com sucesso"
                          : "Importada a chave " + k + " com retorno DFe com sucesso",
                     clGreen);
}

std::string TF_Nota_Entrada_Novo::RetornaCodigoOrgao(const std::string& uf) {
    db::Params p;
    p.CreateParam("puf").SetAsString(uf);
    const auto r = framework::FirstRow(
        "SELECT /*PRG# 1753*/ CODIGO_ORGAO_SEFAZ FROM VELTA_MAT.ESTADO WHERE UF = :puf", p);
    return r ? rtl::VarToStr(r->Field("CODIGO_ORGAO_SEFAZ")) : std::string();
}

void TF_Nota_Entrada_Novo::btnForcarDownloadXMLClick(Component*) {
    db::Query& q = Q_ImportaXML;
    const std::string k = q.FieldByName("chave").AsString();
    const std::string especie = rtl::UpperCase(q.FieldByName("especie").AsString());
    const std::string nsu = q.FieldByName("nsu_completo").AsString();
    const rtl::Variant registro = q.FieldByName("id_mdeconsultaretorno").Value();
    const int empresa =
        static_cast<int>(empresasLista.empty() ? codigo_empresa : EmpresaSelecionada());
    const std::string cnpj = inbound::CnpjDaEmpresa(empresa);
    {
        // An XML row without text is no download.
        db::Params p;
        p.CreateParam("CHAVE").SetAsString(k);
        framework::Execute(
            "DELETE /*PRG# 1753*/ FROM VELTA_FIS.MDE_XMLNFE WHERE CHAVE = :CHAVE"
            " AND NVL(LENGTH(TRIM(ARQUIVO_XML)), 0) = 0",
            p);
    }
    if (especie != "NFE" && especie != "CTE")
        return;
    const bool nfe = especie == "NFE";
    bool resumo = false;
    {
        ControlesDesligados desligados(q);
        std::unique_ptr<TspdCTe> cte;
        fiscalkit::TspdComponent* kit = nullptr;
        std::string resposta;
        try {
            if (nfe) {
                TspdNFe& c = kitNFe.Da(empresa);
                const std::string orgao = RetornaCodigoOrgao(c.UF);
                EscreveResultado("Executando download da NFe.", clBlack);
                resposta = c.ConsultarDistribuicaoDFeChave(orgao, cnpj, k);
                kit = &c;
            } else {
                cte = criarComponenteCTe(empresa);
                const std::string orgao = RetornaCodigoOrgao(cte->UF);
                EscreveResultado("Executando download da CTe.", clBlack);
                resposta = cte->ConsultarDistribuicaoDFe(orgao, cnpj, nsu,
                                                         fiscalkit::TTipoNSU::tnEspecifico);
                kit = cte.get();
            }
            TRetornoManager lido;
            lerRetornoConsultaNFe(resposta, lido);
            delete lido.XML;
            // The answer read document by document, each by its own schema:
            // the whole document of this key if it holds one, else its
            // summary.
            const std::vector<TDocZipDistribuicao> documentos = lerDocZipsDistribuicao(resposta);
            const std::string completo = nfe ? "procNFe" : "procCTe";
            const std::string so = nfe ? "resNFe" : "resCTe";
            std::string xml;
            bool temCompleto = false;
            bool temResumo = false;
            for (const TDocZipDistribuicao& d : documentos) {
                temResumo = temResumo || d.schema.find(so) != std::string::npos;
                if (d.schema.find(completo) == std::string::npos)
                    continue;
                std::string texto = kit->DescompactarXMLZip(d.docZip);
                // Another key's document is kept only when none is this
                // key's: its check then says so.
                bool desta = false;
                try {
                    desta = inbound::ChaveDoDocumento(inbound::TDocumentoXml(texto)) == k;
                } catch (const std::exception&) {
                }
                if (!temCompleto || desta)
                    xml = std::move(texto);
                temCompleto = true;
                if (desta)
                    break;
            }
            if (lido.situacao == "138" && temCompleto) {
                const inbound::TDocumentoXml documento(xml);
                try {
                    inbound::ConfereXmlRecebido(documento, xml, especie);
                    inbound::ConfereConfiancaDocumento(documento, TipoRecebido(especie),
                                                       inbound::EmpresaRecebedora(empresa));
                    if (inbound::ChaveDoDocumento(documento) != k)
                        throw rtl::Exception("o documento recebido é de outra chave (" +
                                             inbound::ChaveDoDocumento(documento) + ").");
                } catch (const std::exception& e) {
                    // Not stored: the generation stops with the reason.
                    EscreveResultado(std::string("XML recebido da Sefaz recusado: ") + e.what() +
                                         " Chave de acesso: " + k,
                                     clRed);
                    vAborta = true;
                    resumo = true;
                }
                if (!vAborta) {
                    db::Database::Savepoint transacao(framework::DataBase());
                    inbound::GravaXmlRecebido(k, registro, especie, xml);
                    db::Params p;
                    p.CreateParam("ID").SetValue(registro);
                    framework::Execute(
                        nfe ? "UPDATE /*PRG# 1753*/ VELTA_FIS.MDE_CONSULTARETORNO SET"
                              " CIENCIAOPERACAO_CONFIRMADA = 'S', XML_DOWNLOAD = 'S',"
                              " XML_EXPORTADO = 'S', WEBSERVICE_RETORNO = 'Download NFe gerado a"
                              " partir da importação' WHERE ID_MDECONSULTARETORNO = :ID"
                            : "UPDATE /*PRG# 1753*/ VELTA_FIS.MDE_CONSULTARETORNO SET"
                              " CIENCIAOPERACAO_CONFIRMADA = 'S', XML_DOWNLOAD = 'S',"
                              " XML_EXPORTADO = 'S' WHERE ID_MDECONSULTARETORNO = :ID",
                        p);
                    transacao.Keep();
                    EscreveResultado(std::string(nfe ? "Download da NFe" : "Download da CTe") +
                                         especie + " concluído.",
                                     clGreen);
                }
            } else if (temResumo) {
                EscreveResultado(kResumo, clBlue);
                db::Database::Savepoint transacao(framework::DataBase());
                db::Params px;
                px.CreateParam("CHAVE").SetAsString(k);
                framework::Execute(
                    "DELETE /*PRG# 1753*/ FROM VELTA_FIS.MDE_XMLNFE WHERE CHAVE = :CHAVE", px);
                db::Params p;
                p.CreateParam("ID").SetValue(registro);
                framework::Execute(
                    "UPDATE /*PRG# 1753*/ VELTA_FIS.MDE_CONSULTARETORNO SET"
                    " CIENCIAOPERACAO_CONFIRMADA = 'N', XML_DOWNLOAD = 'N', XML_EXPORTADO = 'N',"
                    " WEBSERVICE_RETORNO = 'XML Resumo' WHERE ID_MDECONSULTARETORNO = :ID",
                    p);
                transacao.Keep();
                vAborta = true;
                resumo = true;
            } else {
                // Nothing found (137), consumption refused (656), any other
                // answer: nothing is stored and the generation stops.
                EscreveResultado("Download do XML não realizado: " + lido.situacao + " - " +
                                     lido.descricaoSituacao + " Chave de acesso: " + k,
                                 clRed);
                vAborta = true;
            }
        } catch (const rtl::EAbort&) {
            throw;
        } catch (const std::exception&) {
            EscreveResultado(kIndisponivel, clRed);
            if (nfe)
                throw;
        }
    }
    if (!resumo)
        LocalizaImportacaoXml(nullptr);
    q.Locate("chave", rtl::Variant(k));
}
