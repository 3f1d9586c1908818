// What the entry category asks the import for besides orders: the group it
// shows (occurrence report with the return's financial rule, expense
// contract, purchase orders, cattle orders), the occurrence reports and
// cattle orders chosen, the card-paid check, and the documents the imported
// document references: painted for a CT-e and recorded with the invoice.

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "inbound/xml_import/VinculosImportacao.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;
using inbound::NumeroDe;

// The new rule applies from the configured start date on, counting that day itself. With no
// configuration row or no start date the answer is false, which keeps the financial rule group
// hidden.
bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::utilizaRegraFinanceiraDevolucao() {
    const std::optional<framework::Row> r = framework::FirstRow(
        "SELECT /*PRG#1753*/ INICIO_NOVA_DEV_FINANCEIRA FROM VELTA.CONFIG_VELTA");
    if (!r || r->Field("INICIO_NOVA_DEV_FINANCEIRA").IsNullOrEmpty())
        return false;
    // Both sides lose their time of day before the comparison. A start stored as 45000.5 and a
    // document date of 45000.0 compare as 45000 >= 45000 and give true; without the truncation the
    // first day would be refused.
    return rtl::Int(edt_Data.Date()) >= rtl::Int(r->Field("INICIO_NOVA_DEV_FINANCEIRA").AsFloat());
}

// The three flags and the visible groups are changed together, so that they describe the same
// category. Everything is reset first because the method may leave early.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::configuraGruposCategoria() {
    solicita_boletim_ocorrencia = 0;
    contrato_despesa = 0;
    ordem_compra_animais = 0;
    for (GroupBox* g : {&gbOrdemCompraAnimais, &gbContratoDespesas, &gbBoletimOcorrencia,
                        &GRB_RegraFinanceira, &gbOrdemCompra})
        g->SetVisible(false);
    // Without a category the method stops here, with all groups hidden and all flags at zero.
    if (!q_CategoriaEntrada.Active() || q_CategoriaEntrada.IsEmpty())
        return;
    const auto flag = [&](const char* c) { return NumeroDe(q_CategoriaEntrada.FieldByName(c)); };
    // The first match wins: a category that asks for both the occurrence report and the expense
    // contract gets only the report, and contrato_despesa stays 0. Purchase orders are the default
    // when neither is asked for.
    if (flag("SOLICITAR_BOLETIM_OCORRENCIA") == 1) {
        solicita_boletim_ocorrencia = 1;
        gbBoletimOcorrencia.SetVisible(true);
        // The financial rule group appears only beside the occurrence report, and its visibility
        // reflects the date in edt_Data at the moment of this call.
        GRB_RegraFinanceira.SetVisible(utilizaRegraFinanceiraDevolucao());
    } else if (flag("CONTRATO_DESPESA") == 1) {
        gbContratoDespesas.SetVisible(true);
        contrato_despesa = 1;
    } else {
        gbOrdemCompra.SetVisible(true);
    }
    // Cattle orders override whatever was chosen above, so this test must come last. It hides the
    // other groups and clears their flags, leaving ordem_compra_animais as the only one set.
    if (flag("EXIGE_ORDEM_COMPRA_ANIMAIS") == 1) {
        for (GroupBox* g :
             {&gbContratoDespesas, &gbBoletimOcorrencia, &GRB_RegraFinanceira, &gbOrdemCompra})
            g->SetVisible(false);
        gbOrdemCompraAnimais.SetVisible(true);
        ordem_compra_animais = 1;
        solicita_boletim_ocorrencia = 0;
        contrato_despesa = 0;
    }
}

// The work goes in steps: find the client that shares the document's entity, let the user pick one
// of its reports, read that report again by its id, and append it to RxMemoryBO. A failure at any
// step leaves the list unchanged.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnAdicionaBOClick(Component*) {
    db::Params pe;
    pe.CreateParam("ID_ENTIDADE").SetAsFloat(IdEntidade);
    const std::optional<framework::Row> cliente = framework::FirstRow(
        "SELECT /*PRG#1754*/ CODIGO_CLIENTE, CGC FROM VELTA_FIN.CLIENTE"
        " WHERE ID_ENTIDADE = :ID_ENTIDADE",
        pe);
    // Both client members are cleared before leaving, so that values from an earlier search do not
    // stay behind for an entity that has no client.
    if (!cliente) {
        ClienteBOCodigo = 0;
        ClienteBOCnpj.clear();
        MessageBox("Cliente não encontrado! ", ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
        return;
    }
    ClienteBOCodigo = NumeroDe(cliente->Field("CODIGO_CLIENTE"));
    ClienteBOCnpj = rtl::VarToStr(cliente->Field("CGC"));
    db::Params p;
    p.CreateParam("CODIGO_EMPRESA").SetAsFloat(CodigoEmpresa);
    p.CreateParam("CODIGO_CLIENTE").SetAsFloat(ClienteBOCodigo);
    p.CreateParam("CGC").SetAsString(ClienteBOCnpj);
    if (F_PesquisaGlobal5 == nullptr)
        F_PesquisaGlobal5 = App().CreateForm<TF_PesquisaGlobal5>();
    // The list holds this company's reports not yet tied to an entry note, with NULL and 0 both
    // meaning untied. It takes the client's own reports and those of clients whose CGC_MATRIZ
    // equals its CGC. NVL around OPERACAO matters because NULL <> 'R' is not true in SQL, so
    // reports without an operation would drop out.
    const rtl::Variant escolhido = F_PesquisaGlobal5->Open(
        SqlLines({"SELECT /*PRG #1754*/ B.ID_BOLETIM_OCORRENCIA_DEV \"Número\", B.DATA \"Data\",",
                  "       B.SEQUENCIAL_PEDIDO \"Pedido\",",
                  "       CASE WHEN B.GERA_RECEPCAO_FISICA = 1 THEN 'Sim' ELSE 'Não' END",
                  "         \"Efetuar Devolução Física\",",
                  "       C.CODIGO_CLIENTE \"Código\", C.RAZAO_SOCIAL \"Cliente\"",
                  "  FROM VELTA_VEN.BOLETIM_OCORRENCIA_DEV B",
                  "  JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = B.CODIGO_CLIENTE",
                  " WHERE NVL(B.NOTA_ENTRADA, 0) = 0 AND NVL(B.OPERACAO, ' ') <> 'R'",
                  "   AND B.CODIGO_EMPRESA = :CODIGO_EMPRESA",
                  "   AND (C.CODIGO_CLIENTE = :CODIGO_CLIENTE OR C.CGC_MATRIZ = :CGC)",
                  " ORDER BY 1"}),
        1, 1, 1, pgStyle::pgWordSearch, "", p);
    if (escolhido.IsNullOrEmpty())
        return;
    db::Params pb;
    pb.CreateParam("ID_BOLETIM_OCORRENCIA_DEV").SetValue(escolhido);
    // The search hands back only the picked value, so the remaining columns are read here. The
    // inner join to the items makes a report without items return no row, which leads to the
    // warning below. The left join keeps a report whose order has no outbound note yet, with NF
    // null.
    const std::optional<framework::Row> b = framework::FirstRow(
        SqlLines({"SELECT /*PRG#1754*/ B.ID_BOLETIM_OCORRENCIA_DEV, B.DATA, B.SEQUENCIAL_PEDIDO,",
                  "       CASE WHEN B.GERA_RECEPCAO_FISICA = 1 THEN 'Sim' ELSE 'Não' END",
                  "         DESC_RECEPCAO_FISICA,", "       S.NOTA_SAIDA NF, B.OPERACAO",
                  "  FROM VELTA_VEN.BOLETIM_OCORRENCIA_DEV B",
                  "  JOIN VELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM I",
                  "    ON I.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV",
                  "  LEFT JOIN VELTA_MAT.NOTA_SAIDA S ON S.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO",
                  " WHERE B.ID_BOLETIM_OCORRENCIA_DEV = :ID_BOLETIM_OCORRENCIA_DEV",
                  "   AND NVL(B.OPERACAO, ' ') <> 'R'"}),
        pb);
    if (!b) {
        MessageBox(
            "Não foram encontrados itens para este B.O. selecionado ! Favor verificar este B.O. ",
            ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
        return;
    }
    // The row is appended only after every check has passed, so no half-filled record is left when
    // the method returns early.
    db::MemTable& bo = RxMemoryBO;
    bo.Append();
    bo.FieldByName("ID_BOLETIM_OCORRENCIA_DEV").SetValue(b->Field("ID_BOLETIM_OCORRENCIA_DEV"));
    bo.FieldByName("DATA").SetValue(b->Field("DATA"));
    bo.FieldByName("SEQUENCIAL_PEDIDO").SetValue(b->Field("SEQUENCIAL_PEDIDO"));
    bo.FieldByName("DESC_RECEPCAO_FISICA")
        .SetAsString(rtl::VarToStr(b->Field("DESC_RECEPCAO_FISICA")));
    bo.FieldByName("NF").SetValue(b->Field("NF"));
    const std::string operacao = rtl::VarToStr(b->Field("OPERACAO"));
    // Only 'I' and 'P' have a label; any other operation, including a null one, leaves the return
    // type blank.
    bo.FieldByName("TIPO_DEVOLUCAO")
        .SetAsString(operacao == "I"   ? "Integral"
                     : operacao == "P" ? "Parcial"
                                       : "");
    bo.Post();
}

namespace {

// Shared by the two delete buttons. A closed or empty table returns before the question is asked,
// so the user is never asked to confirm a deletion with no row behind it. The row goes only from
// the in-memory table; nothing is written to the database here.
void ExcluiComConfirmacao(db::MemTable& t) {
    if (!t.Active() || t.IsEmpty())
        return;
    if (MessageBox("Confirma exclusão do registro selecionado?", ".:: Confirmação ::.",
                   MB_YESNO | MB_ICONQUESTION) == IDYES)
        t.Delete();
}

}  // namespace

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnExcluiBOClick(Component*) {
    ExcluiComConfirmacao(RxMemoryBO);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnExcluiOcAnimaisClick(Component*) {
    ExcluiComConfirmacao(RxMemoryOcAnimais);
}

// As with the occurrence reports, the user picks from a list and the order is then read again by
// its id before it enters the grid's table.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnAdicionaOcAnimaisClick(Component*) {
    // Focus is moved only when the form is visible and the grid can take it; otherwise the step is
    // skipped and the search goes on.
    if (Visible() && grdOcAnimais.CanFocus())
        grdOcAnimais.SetFocus();
    // The value is formatted as text for display, for example 1234.5 as 1.234,50 under Brazilian
    // separators. This is why the second query fetches VALOR_TOTAL again as a number. The left
    // joins keep orders whose property has no registered rancher or entity.
    const char* const consulta =
        "SELECT /*PRG#1753*/ O.ID_ORDEM_COMPRA_GADO \"Número\","
        "       TO_CHAR(NVL(O.VALOR_TOTAL, 0), 'FM999G999G999D90') \"Valor\","
        "       P.ID_PECUARISTA \"Código\", E.NOME \"Pecuarista\","
        "       PR.DESCRICAO \"Propriedade\""
        "  FROM VELTA_PEC.ORDEM_COMPRA_GADO O"
        "  JOIN VELTA_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL"
        "  LEFT JOIN VELTA_PEC.PECUARISTA P ON P.ID_ENTIDADE = PR.ID_ENTIDADE"
        "  LEFT JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = PR.ID_ENTIDADE";
    if (F_PesquisaGlobal5 == nullptr)
        F_PesquisaGlobal5 = App().CreateForm<TF_PesquisaGlobal5>();
    // Orders with a null or zero total are left out, and the most recently issued come first.
    const rtl::Variant escolhido = F_PesquisaGlobal5->Open(
        std::string(consulta) + " WHERE NVL(O.VALOR_TOTAL, 0) > 0 ORDER BY O.DATA_EMISSAO DESC", 1,
        4, 1, pgStyle::pgWordSearch, "");
    if (escolhido.IsNullOrEmpty())
        return;
    db::Params p;
    p.CreateParam("ID_ORDEM_COMPRA_GADO").SetValue(escolhido);
    const std::optional<framework::Row> r = framework::FirstRow(
        "SELECT /*PRG#1753*/ O.ID_ORDEM_COMPRA_GADO, E.NOME PECUARISTA,"
        "       PR.DESCRICAO PROPRIEDADE, O.VALOR_TOTAL"
        "  FROM VELTA_PEC.ORDEM_COMPRA_GADO O"
        "  JOIN VELTA_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL"
        "  LEFT JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = PR.ID_ENTIDADE"
        " WHERE O.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO",
        p);
    // If the order can no longer be read by its id, the method ends without a message and the list
    // stays as it was.
    if (!r)
        return;
    db::MemTable& oc = RxMemoryOcAnimais;
    oc.Append();
    oc.FieldByName("ID_ORDEM_COMPRA_GADO").SetValue(r->Field("ID_ORDEM_COMPRA_GADO"));
    oc.FieldByName("PECUARISTA").SetAsString(rtl::VarToStr(r->Field("PECUARISTA")));
    oc.FieldByName("PROPRIEDADE").SetAsString(rtl::VarToStr(r->Field("PROPRIEDADE")));
    oc.FieldByName("VALOR_TOTAL").SetValue(r->Field("VALOR_TOTAL"));
    oc.Post();
}

// True when at least one occurrence report already tied to this entry note has an order whose
// charge kind is of type 'CT'. The reports must therefore carry the note's sequence before this is
// called. Reports without an order, and orders without a charge kind, fall out through the inner
// joins and do not count.
bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::pedidoVendaCartao(double sequencialNotaEntrada) {
    db::Params p;
    p.CreateParam("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(sequencialNotaEntrada);
    return framework::FirstRow(
               SqlLines({"SELECT /*PRG#1753*/ 1 FROM VELTA_VEN.BOLETIM_OCORRENCIA_DEV B",
                         "  JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO",
                         "  JOIN VELTA_FIN.ESPECIE_COBRANCA E",
                         "    ON E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA",
                         " WHERE B.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
                         "   AND E.TIPO = 'CT'"}),
               p)
        .has_value();
}

// One row is inserted for each referenced document, and afterwards the entry note itself may be
// marked with the kind of documents it relates to. Unless the category has RELACIONAR_DOCUMENTOS
// equal to 1, neither is written.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::gravaDocumentosRelacionados(
    double sequencialNotaEntrada) {
    if (!q_CategoriaEntrada.Active() || q_CategoriaEntrada.IsEmpty() ||
        NumeroDe(q_CategoriaEntrada.FieldByName("RELACIONAR_DOCUMENTOS")) != 1)
        return;
    db::MemTable& d = RxMemoryDocRelacionados;
    // These two outlive the loop because they feed the final update of the note. The last document
    // matched by key decides: an outbound match followed by an entry match ends as "E".
    bool achouPorChave = false;
    std::string ultimoTipo;
    for (d.First(); !d.Eof(); d.Next()) {
        // A fresh set for each document, with the optional parameters starting as NULL, keeps
        // values of the previous row from leaking into this one. It also guarantees that every
        // placeholder of the insert exists before the branches below fill some of them.
        db::Params p;
        p.CreateParam("ID").SetAsFloat(
            ProximoValorSequencia("VELTA_MAT.SQ_NOTA_ENTRADA_DOCUMENTOS"));
        p.CreateParam("NOTA").SetAsFloat(sequencialNotaEntrada);
        for (const char* c : {"TIPO", "MODELO", "CHAVE_ACESSO", "SERIE", "DATA_EMISSAO"})
            p.CreateParam(c).SetValue(rtl::Variant::Null());
        for (const char* c : {"ENTRADA", "SAIDA", "PRODUTOR", "NUMERO"})
            p.CreateParam(c).SetValue(rtl::Variant::Null());
        const std::string chave = rtl::Trim(d.FieldByName("chaveacesso").AsString());
        const std::string modelo = rtl::Trim(d.FieldByName("Mod").AsString());
        // A document with an access key is looked up by that key, whatever its model; the model is
        // considered only when the key is blank.
        if (!chave.empty()) {
            db::Query q("Q_NotaFiscalReferenciada");
            q.SQL().SetText(
                "SELECT /*PRG#1753*/ TIPO_DOCUMENTO, SEQUENCIAL_NOTA FROM VELTA_NFE.NOTA_FISCAL"
                " WHERE CHAVE_ACESSO = :CHAVE AND CODIGO_EMPRESA = :CODIGO_EMPRESA");
            q.ParamByName("CHAVE").SetAsString(chave);
            q.ParamByName("CODIGO_EMPRESA").SetAsFloat(CodigoEmpresa);
            q.Open();
            if (q.IsEmpty()) {
                p.ParamByName("TIPO").SetAsString("I");
            }
            // Each match overwrites the same parameters, so the last one is what gets inserted.
            for (; !q.Eof(); q.Next()) {
                p.ParamByName("MODELO").SetAsString("NFE");
                p.ParamByName("CHAVE_ACESSO").SetAsString(chave);
                const bool saida = NumeroDe(q.FieldByName("TIPO_DOCUMENTO")) == 1;
                p.ParamByName("TIPO").SetAsString(saida ? "S" : "E");
                p.ParamByName(saida ? "SAIDA" : "ENTRADA")
                    .SetValue(q.FieldByName("SEQUENCIAL_NOTA").Value());
                // The opposite column is set back to null because an earlier match may have filled
                // it. If the first match is outbound note 500 and the second is entry note 700,
                // the row ends with ENTRADA 700, SAIDA null and TIPO "E".
                p.ParamByName(saida ? "ENTRADA" : "SAIDA").SetValue(rtl::Variant::Null());
                achouPorChave = true;
                ultimoTipo = saida ? "S" : "E";
            }
            q.Close();
        } else if (modelo == "1" || modelo == "01" || modelo == "4" || modelo == "04") {
            // Models 1 and 01 are recorded as NF, and models 4 and 04 as NFP. Both are then
            // searched among the producer notes.
            p.ParamByName("MODELO").SetAsString(modelo == "1" || modelo == "01" ? "NF" : "NFP");
            db::Params pp;
            // The date travels as text and is converted by the database, so it has to be in the
            // DD/MM/YYYY form that the query below names.
            pp.CreateParam("DATA").SetAsString(d.FieldByName("DataEmissao").AsString());
            pp.CreateParam("ESPECIE").SetAsString(d.FieldByName("especie").AsString());
            pp.CreateParam("NUMERO").SetValue(d.FieldByName("Nota").Value());
            pp.CreateParam("SERIE").SetAsString(d.FieldByName("serie").AsString());
            std::string valor;
            // The value takes part in the search only when its text is not exactly "0". The
            // condition and its parameter are added together, so that the statement never has one
            // without the other.
            if (d.FieldByName("Valor").AsString() != "0") {
                valor = " AND VALOR_TOTAL = :VALOR";
                pp.CreateParam("VALOR").SetAsFloat(
                    rtl::StrToFloatDef(d.FieldByName("Valor").AsString(), 0));
            }
            // Only producer notes without an access key are candidates, since this branch handles
            // documents that came without one. TRUNC drops the time of day so that the issue date
            // matches by day.
            const std::optional<framework::Row> r = framework::FirstRow(
                "SELECT /*PRG#1753*/ ID_NOTA_FISCAL_PRODUTOR FROM VELTA_PEC.NOTA_FISCAL_PRODUTOR"
                " WHERE TRUNC(DATA_EMISSAO) = TO_DATE(:DATA, 'DD/MM/YYYY') AND ESPECIE = :ESPECIE"
                "   AND NUMERO_NOTA_FISCAL_PRODUTOR = :NUMERO AND SERIE = :SERIE"
                "   AND CHAVE_ACESSO IS NULL" +
                    valor,
                pp);
            // A producer note that was found is linked by its id with type "R". Otherwise the row
            // gets type "I" and carries the series, number and date themselves, as there is no
            // record to point to.
            if (r) {
                p.ParamByName("PRODUTOR").SetValue(r->Field("ID_NOTA_FISCAL_PRODUTOR"));
                p.ParamByName("TIPO").SetAsString("R");
            } else {
                p.ParamByName("TIPO").SetAsString("I");
                p.ParamByName("SERIE").SetAsString(d.FieldByName("serie").AsString());
                p.ParamByName("NUMERO").SetValue(d.FieldByName("Nota").Value());
                rtl::TDateTime data = 0;
                // A date that cannot be parsed leaves DATA_EMISSAO null instead of stopping the
                // recording.
                if (rtl::TryStrToDate(d.FieldByName("DataEmissao").AsString(), data))
                    p.ParamByName("DATA_EMISSAO").SetAsDateTime(data);
            }
        }
        framework::Execute(
            SqlLines({"INSERT INTO VELTA_MAT.NOTA_ENTRADA_DOCUMENTOS /*PRG#1753*/",
                      "  (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, TIPO, MODELO,",
                      "   CHAVE_ACESSO, NOTA_ENTRADA_RELACIONADA, NOTA_SAIDA_RELACIONADA,",
                      "   ID_NOTA_FISCAL_PRODUTOR, SERIE, NUMERO_DOCUMENTO, DATA_EMISSAO)",
                      "VALUES (:ID, :NOTA, :TIPO, :MODELO, :CHAVE_ACESSO, :ENTRADA, :SAIDA,",
                      "        :PRODUTOR, :SERIE, :NUMERO, :DATA_EMISSAO)"}),
            p);
    }
    // The note is marked only when some document was matched by access key. Producer notes and
    // unmatched documents alone leave TIPO_DOCUMENTOS_RELACIONADOS untouched.
    if (achouPorChave) {
        db::Params p;
        p.CreateParam("TIPO").SetAsString(ultimoTipo == "S" ? "NS" : "NE");
        p.CreateParam("NOTA").SetAsFloat(sequencialNotaEntrada);
        framework::Execute(
            "UPDATE VELTA_MAT.NOTA_ENTRADA SET TIPO_DOCUMENTOS_RELACIONADOS = :TIPO"
            " WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA",
            p);
    }
}

// Besides colouring the row, this switches on the matching warning panel. It never hides a panel,
// so one bad row is enough to keep the warning showing while later good rows are painted.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::PintaDocumentoReferenciado(int registro,
                                                                          CellStyle& estilo) {
    if (TipoDocumentoXML != "CTe")
        return;
    GridTableView& v = viewDocReferenciados;
    // A field without a column in the grid reads as null instead of dereferencing a null pointer.
    const auto valor = [&](const char* campo) {
        GridColumn* c = v.ColumnByFieldName(campo);
        return c == nullptr ? rtl::Variant::Null() : v.Value(registro, *c);
    };
    const std::string tipo = rtl::VarToStr(valor("tipo_doc"));
    const std::string situacao = rtl::VarToStr(valor("situacao"));
    const char* const longo =
        "Documento referenciado não encontrado em Notas Entrada ou a Nota de Entrada não está "
        "fechada";
    // The tests run from most to least serious and only the first match counts. A document flagged
    // as not found turns red whatever its type. Then an entry type must have situation "F" and an
    // outbound type "I": type "S" with situation "F" turns blue, while type "E" with "F" keeps its
    // normal colour.
    if (NumeroDe(valor("NotaNaoEncontrada")) == 1) {
        estilo.TextColor = clRed;
        lbDocRefNaoEncontrado.SetCaption(
            tipo == "Não Encon." ? "Documento Referenciado não encontrado" : longo);
        pnlDocNaoEncontrado.SetVisible(true);
    } else if (tipo.rfind("E", 0) == 0 && situacao != "F") {
        estilo.TextColor = clRed;
        lbDocRefNaoEncontrado.SetCaption(longo);
        pnlDocNaoEncontrado.SetVisible(true);
    } else if (tipo.rfind("S", 0) == 0 && situacao != "I") {
        estilo.TextColor = clBlue;
        pnlDocSaidaNaoAutorizado.SetVisible(true);
    }
}
