// Phase two of "Resolve": every authorised CT-e of the load not yet among
// the received documents is checked, registered and handed to the inbound
// XML import, with every stop recorded in the order's CTE_LOG_ERROS.
//
// The import itself is the inbound list's unattended CT-e import: a CT-e
// 3.00 through the newest import form, any other through the
// previous-version form, driven without being shown beside a hidden inbound
// list; a refusal of the forms is the order's CTE_LOG_ERROS.

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "inbound/rules/U_RegraImpostoEntrada.h"
#include "inbound/xml_import/ImportacaoMultiCte.h"
#include "logistics/multicte/ConfereCTe.h"
#include "logistics/multicte/U_MultiCTe.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/fiscalkit/Certificate.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::logistics::multicte;
using velta::framework::SqlLines;

namespace {

const char* const kAspas = "\"";

std::string Entre(const std::string& texto) {
    return kAspas + texto + kAspas;
}

// A parameter of the company's sales parameters that the import needs.
std::string FaltaParametro(const char* artigo, const std::string& nome, const std::string& caminho,
                           const std::string& campo) {
    // An empty caminho leaves a level out: the category text ends in Aba "Multi CTe" -> "Categoria
    // CTe", while the account text has Distribuição Financeira -> between the two.
    return std::string("Não foi configurado ") + artigo + " " + Entre(nome) +
           " para a importação do Multi Cte!\rVerifique em: Parâmetros Módulo de Vendas -> Aba " +
           Entre("Multi CTe") + " -> " + caminho + Entre(campo) + ".";
}

}  // namespace

// Replaces what the order's column held instead of appending, so the last text written is the one
// that stays. A database failure is not caught here and reaches the caller.
void TF_MultiCTe::GravaLogErroMultiCTE(double protocoloPedido, const std::string& texto) {
    db::Params p;
    p.CreateParam("PROTOCOLO_INTEGRACAO").SetAsFloat(protocoloPedido);
    // std::string counts bytes, so the cut is at 4000 bytes: a text of 4500 keeps its first 4000,
    // a shorter one stays whole.
    p.CreateParam("CTE_LOG_ERROS").SetAsString(texto.substr(0, 4000));
    framework::Execute(SqlLines({"UPDATE /*PRG# 9530*/ VELTA_VEN.ITEM_MULTICTE",
                                 "   SET CTE_LOG_ERROS = :CTE_LOG_ERROS",
                                 " WHERE PROTOCOLO_INTEGRACAO = :PROTOCOLO_INTEGRACAO"}),
                       p);
}

// Runs its tests in order and records the first failure alone. A true answer also means that
// Q_ParametroMultiCte is open for the load's company and id_categoria_MultiCTe is filled;
// ImportaXmlMultiCTE reads both, so this has to run before it.
bool TF_MultiCTe::ChecaImportacao(double protocoloPedido) {
    std::string falha;
    if (!ImpostoEntradaAutomatico()) {
        falha =
            "É necessário ativar as Regras de Imposto Automático para realizar a importação do "
            "Multi Cte";
    } else if (rtl::DateOf(Q_NotasFiscais.FieldByName("CTE_DATA_EMISSAO").AsDateTime()) <
               rtl::DateOf(DataImpostoEntradaAutomatico().AsDateTime())) {
        // DateOf drops the time on both sides: a CT-e issued at 08:00 on the activation day passes
        // even if the activation was at 14:00, while one issued the day before stops here.
        falha = "Data de Emissão é " + Entre("anterior") +
                " a data de ativação das Regras de Imposto Automático";
    } else {
        // Closed before the company is set, so that Open reads the rows of this load's company and
        // not those of an earlier one.
        Q_ParametroMultiCte.Close();
        Q_ParametroMultiCte.ParamByName("CODIGO_EMPRESA")
            .SetAsFloat(Q_Romaneio.FieldByName("CODIGO_EMPRESA").AsFloat());
        Q_ParametroMultiCte.Open();
        db::Dataset& p = Q_ParametroMultiCte;
        // A missing parameter row counts as category 0, so the chain below stops at its first test
        // and reads no other field of an empty set. The cost object matters only when
        // POSSUI_CENTRO_CUSTO is 1: account 10, flag 0 and object 0 pass.
        id_categoria_MultiCTe = p.IsEmpty() ? 0 : p.FieldByName("MULTICTE_CATEGORIA").AsFloat();
        if (id_categoria_MultiCTe == 0)
            falha = FaltaParametro("uma", "Categoria de Entrada", "", "Categoria CTe");
        else if (p.FieldByName("MULTICTE_CONTA_CONTABIL").AsFloat() == 0)
            falha = FaltaParametro("uma", "Conta Contábil", "Distribuição Financeira -> ",
                                   "Conta Contábil");
        else if (p.FieldByName("POSSUI_CENTRO_CUSTO").AsFloat() == 1 &&
                 p.FieldByName("MULTICTE_OBJETO_CUSTO").AsFloat() == 0)
            falha = FaltaParametro("um", "Objeto de Custo", "Distribuição Financeira -> ",
                                   "Objeto de Custo");
    }
    if (falha.empty())
        return true;
    GravaLogErroMultiCTE(protocoloPedido, falha);
    return false;
}

// Builds the received-document row from the current Q_NotasFiscais row, with the issuer taken from
// Q_Remetente. A key already there gives false and nothing is written. The row added here is what
// makes ImportaCTes pass over the same key later.
bool TF_MultiCTe::RegistraDocumentoRecebido() {
    db::Dataset& n = Q_NotasFiscais;
    db::Params p;
    p.CreateParam("CHAVE").SetAsString(n.FieldByName("CTE_CHAVE_ACESSO").AsString());
    const auto existe = framework::FirstRow(
        "SELECT /*PRG# 9531*/ 1 FROM VELTA_FIS.MDE_CONSULTARETORNO WHERE CHAVE = :CHAVE", p);
    if (existe)
        return false;
    // The same parameter set goes on to the INSERT, so CHAVE, created for the lookup, is not
    // created again.
    p.CreateParam("CODIGO_EMPRESA").SetValue(n.FieldByName("CODIGO_EMPRESA").Value());
    p.CreateParam("DHEMI").SetValue(n.FieldByName("CTE_DATA_EMISSAO").Value());
    p.CreateParam("SERIE").SetAsString(n.FieldByName("CTE_SERIE").AsString());
    p.CreateParam("NNF").SetValue(n.FieldByName("CTE_NUMERO").Value());
    p.CreateParam("SITUACAO_NFE").SetAsString(n.FieldByName("CTE_SITUACAO").AsString());
    p.CreateParam("VALOR_TOTAL").SetValue(n.FieldByName("VALOR_TOTAL").Value());
    // The CNPJ as its digits ("11.222.333/0001-81" is stored 11222333000181).
    p.CreateParam("CNPJ_EMITENTE")
        .SetAsString(fiscalkit::Digits(Q_Remetente.FieldByName("CNPJ_CPF").AsString()));
    p.CreateParam("NOME_EMITENTE").SetAsString(Q_Remetente.FieldByName("RAZAO_SOCIAL").AsString());
    framework::Execute(
        SqlLines({"INSERT /*PRG# 9532*/ INTO VELTA_FIS.MDE_CONSULTARETORNO (CHAVE, CODIGO_EMPRESA,",
                  "       DHEMI, TIPO_CONSULTA, SERIE, NNF, SITUACAO_NFE, VALOR_TOTAL,",
                  "       CNPJ_EMITENTE, NOME_EMITENTE, CIENCIAOPERACAO_CONFIRMADA, XML_DOWNLOAD,",
                  "       XML_EXPORTADO, ARQUIVO_XML_INVALIDO, CHAVE_IMPORTADAMANUAL,",
                  "       WEBSERVICE_RETORNO, DATA_HORA_CRIACAO)",
                  "VALUES (:CHAVE, :CODIGO_EMPRESA, :DHEMI, 'CTE', :SERIE, :NNF, :SITUACAO_NFE,",
                  "       :VALOR_TOTAL, :CNPJ_EMITENTE, :NOME_EMITENTE, 'S', 'S', 'S', 'N', 'N',",
                  "       'Inserção Multi Cte', SYSDATE)"}),
        p);
    return true;
}

// Takes one row at a time through lookup, check, registration and import. An exception is recorded
// on its own order and the loop goes on to the next row, whereas a failed ChecaImportacao ends the
// whole run.
void TF_MultiCTe::ImportaCTes() {
    TConfereCTe confere;
    for (Q_NotasFiscais.First(); !Q_NotasFiscais.Eof(); Q_NotasFiscais.Next()) {
        db::Dataset& n = Q_NotasFiscais;
        const std::string s = n.FieldByName("SITUACAO").AsString();
        // Both situations must agree: SITUACAO "T" with CTE_SITUACAO "A" goes on, "A" with any
        // other CTE_SITUACAO is passed over. The continue still runs Next, as that sits in the
        // loop header.
        if ((s != "A" && s != "T") || n.FieldByName("CTE_SITUACAO").AsString() != "A")
            continue;
        // Read outside the try because the handler needs the protocol to know which order gets the
        // error.
        const double protocolo = n.FieldByName("PROTOCOLO_INTEGRACAO").AsFloat();
        const std::string chave = n.FieldByName("CTE_CHAVE_ACESSO").AsString();
        try {
            db::Params p;
            p.CreateParam("CHAVE").SetAsString(chave);
            if (framework::FirstRow("SELECT /*PRG# 9533*/ 1 FROM VELTA_FIS.MDE_CONSULTARETORNO "
                                    "WHERE CHAVE = :CHAVE",
                                    p))
                continue;
            // Checked before anything of it is trusted; its XML, when there
            // is one (an empty one is told by the import).
            const std::string xml = n.FieldByName("CTE_XML").AsString();
            // Confere's only way to stop the row here is to throw, and it comes before the
            // registration so that a CT-e it refuses is not entered as received.
            if (!xml.empty())
                confere.Confere(xml, chave);
            RegistraDocumentoRecebido();
            exibirLog("Iniciando importação da Nota Fiscal de Entrada.", clBlack);
            exibirLog("", clBlack);
            // Wipes the stop of an earlier attempt. It must precede ChecaImportacao, or it would
            // erase the reason that one has just written.
            GravaLogErroMultiCTE(protocolo, "");
            if (!ChecaImportacao(protocolo))
                return;
            // A false answer comes with its reason already recorded, so the row is left without
            // the success lines.
            if (!ImportaXmlMultiCTE(Q_Romaneio.FieldByName("CODIGO_EMPRESA").AsFloat(), chave,
                                    n.FieldByName("NUMERO_DOCUMENTO").AsString()))
                continue;
            exibirLog("Nota Fiscal de Entrada importada com sucesso.", clGreen);
            exibirLog("", clBlack);
        } catch (const std::exception& e) {
            // Recording the error can fail too. The text of that second failure is then written
            // through RunAutonomous, apart from the current transaction. Should this also throw,
            // the exception leaves ImportaCTes and the remaining rows are not visited.
            try {
                GravaLogErroMultiCTE(protocolo, e.what());
            } catch (const std::exception& segunda) {
                db::Params p;
                p.CreateParam("PROTOCOLO_INTEGRACAO").SetAsFloat(protocolo);
                p.CreateParam("CTE_LOG_ERROS")
                    .SetAsString(std::string(segunda.what()).substr(0, 4000));
                framework::DataBase().RunAutonomous(
                    "UPDATE VELTA_VEN.ITEM_MULTICTE SET CTE_LOG_ERROS = :CTE_LOG_ERROS "
                    "WHERE PROTOCOLO_INTEGRACAO = :PROTOCOLO_INTEGRACAO",
                    p);
            }
            exibirLog("Houveram inconsistências na importação da Nota Fiscal de Entrada.", clRed);
            exibirLog("", clBlack);
        }
    }
}

// Works on the current Q_NotasFiscais row and on what ChecaImportacao left behind. An empty XML or
// an ECargaMultiCte is recorded and gives false; any other exception goes up to the handler in
// ImportaCTes.
bool TF_MultiCTe::ImportaXmlMultiCTE(double empresa, const std::string& chave,
                                     const std::string& numero) {
    (void)numero;
    codEmpresa = empresa;
    db::Dataset& n = Q_NotasFiscais;
    const double protocolo = n.FieldByName("PROTOCOLO_INTEGRACAO").AsFloat();
    inbound::TImportacaoMultiCte dados;
    dados.xml = n.FieldByName("CTE_XML").AsString();
    if (dados.xml.empty()) {
        GravaLogErroMultiCTE(protocolo, "Erro ao importar XML do CTe: Chave de Acesso: " + chave +
                                            " não encontrada!");
        return false;
    }
    db::Params p;
    p.CreateParam("CODIGO_EMPRESA").SetAsFloat(empresa);
    const auto uf = framework::FirstRow(
        "SELECT /*PRG# 9534*/ E.UF FROM VELTA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = "
        ":CODIGO_EMPRESA",
        p);
    dados.dono = this;
    dados.empresa = empresa;
    // A company without a row goes on with an empty UF instead of stopping the import.
    dados.ufEmpresa = uf ? uf->Field("UF").AsString() : std::string();
    dados.chave = chave;
    dados.emissao = rtl::DateOf(n.FieldByName("CTE_DATA_EMISSAO").AsDateTime());
    dados.entrada = rtl::DateOf(DataHoraServidor());
    dados.categoria = id_categoria_MultiCTe;
    db::Dataset& m = Q_ParametroMultiCte;
    dados.conta = m.FieldByName("CONTA").AsFloat();
    dados.objetoCusto = m.FieldByName("MULTICTE_OBJETO_CUSTO").AsFloat();
    dados.descricaoConta = m.FieldByName("DESCR_CONTA_CONTABIL_MC").AsString();
    dados.descricaoObjetoCusto = m.FieldByName("DESCR_OBJETO_CUSTO_MC").AsString();
    // The import screens find the inbound list through its global instance:
    // a hidden one, shown by its show routine only, released afterwards.
    struct ListaOculta {
        TF_Nota_Entrada_Novo* lista;
        TF_Nota_Entrada_Novo* anterior = F_Nota_Entrada_Novo;
        explicit ListaOculta(ui::Component* dono) : lista(ui::Create<TF_Nota_Entrada_Novo>(dono)) {
            F_Nota_Entrada_Novo = lista;
            lista->FormShow(lista);
        }
        // Runs on return and on exception alike once the list is built. The global goes back to
        // the instance it held before, so an inbound list the user had open is found again.
        ~ListaOculta() {
            ui::Free(lista);
            F_Nota_Entrada_Novo = anterior;
        }
    };
    ListaOculta oculta(this);
    try {
        // The callback records an error on the order but does not change the result by itself:
        // false comes from the exception below.
        inbound::ImportaCTeMultiCte(dados, [this, protocolo](const std::string& erro) {
            GravaLogErroMultiCTE(protocolo, erro);
        });
    } catch (const inbound::ECargaMultiCte& e) {
        GravaLogErroMultiCTE(protocolo, e.what());
        return false;
    }
    return true;
}
