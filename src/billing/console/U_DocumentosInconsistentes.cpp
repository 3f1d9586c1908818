/*
 * Assembles one SQL statement from three copies of the same row source and shows its rows in a
 * read-only grid. Each optional filter sits in the text between a pair of comment markers; Trechos
 * lists the marker names, and a caller has to switch off those it does not want before opening the
 * query, because the full set contradicts itself. The constructor only prepares text and columns
 * and does not open the query. B_LocalizaClick carries the result the other way: it reads the load
 * period from the open query, writes it to the console held in F_Faturamento, and closes the form.
 */
#include "billing/console/U_DocumentosInconsistentes.h"

#include <utility>

#include "billing/console/U_Faturamento.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

namespace {

// The rows of the company's outbound invoices with their load, document and
// order; each optional section narrows them. It is written three times in
// the statement (rows, totals, dates), so every section switches in all
// three places at once.
std::string Base(const std::string& sufixo) {
    // The suffix is appended to each table alias, which keeps the three copies apart: Base("2")
    // yields NS2, NF2, R2 and P2. Parameter names take no suffix, so one value of CODIGO_EMPRESA
    // or DATA_FATURAMENTO has to serve all copies.
    const std::string s = sufixo;
    // The markers are plain SQL comments, so a section stays in force until its text is taken out.
    // Several exclude each other: DATA_SAIDA cannot be both equal to and below the same date, and
    // SITUACAO cannot be 'A' and 'D' at once, so with everything on no row passes. PROCESSAMENTO
    // and CONTINGENCIA make the same 'P' test; only an emission section beside them can tell them
    // apart. FATURADO tests a column of the left-joined order, so it also drops documents without
    // an order. NS_EMISSAO is renamed because NF supplies a DATA_EMISSAO too.
    return "SELECT NS" + s + ".SEQUENCIAL_NOTA_SAIDA, NS" + s + ".DATA_SAIDA, NS" + s +
           ".DATA_EMISSAO NS_EMISSAO,\n"
           "       NVL(NS" +
           s + ".SQ_PEDIDO_REMESSA_CONTA_ORDEM, NS" + s +
           ".SEQUENCIAL_PEDIDO) PEDIDO,\n"
           "       NS" +
           s + ".SEQUENCIAL_ROMANEIO, R" + s + ".DATA DATA_ROMANEIO, NF" + s + ".MODELO, NF" + s +
           ".ESPECIE, NF" + s +
           ".SERIE,\n"
           "       NF" +
           s + ".NUMERO_DOCUMENTO, NF" + s + ".SITUACAO, NF" + s + ".FORMA_EMISSAO, NF" + s +
           ".CODIGO_ENTIDADE_DEST,\n"
           "       NF" +
           s + ".NOME_DEST, NF" + s + ".DATA_EMISSAO, P" + s +
           ".REENTREGA\n"
           "  FROM VELTA_MAT.NOTA_SAIDA NS" +
           s +
           "\n"
           "  JOIN VELTA_NFE.NOTA_FISCAL NF" +
           s + " ON NF" + s + ".ID_NOTA_FISCAL = NS" + s +
           ".ID_NOTA_FISCAL\n"
           "  LEFT JOIN VELTA_VEN.ROMANEIO R" +
           s + " ON R" + s + ".SEQUENCIAL_ROMANEIO = NS" + s +
           ".SEQUENCIAL_ROMANEIO\n"
           "  LEFT JOIN VELTA_VEN.PEDIDO P" +
           s +
           "\n"
           "         ON P" +
           s + ".SEQUENCIAL_PEDIDO = NVL(NS" + s + ".SQ_PEDIDO_REMESSA_CONTA_ORDEM, NS" + s +
           ".SEQUENCIAL_PEDIDO)\n"
           " WHERE NS" +
           s + ".ORIGEM = 'A' AND NS" + s +
           ".CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
           "   /*CRITERIO-DATA-SAIDA(I)*/ AND NS" +
           s +
           ".DATA_SAIDA = :DATA_FATURAMENTO /*CRITERIO-DATA-SAIDA(F)*/\n"
           "   /*CRITERIO-CONTINGENCIA-ANTERIORES(I)*/ AND NS" +
           s +
           ".DATA_SAIDA < :DATA_FATURAMENTO /*CRITERIO-CONTINGENCIA-ANTERIORES(F)*/\n"
           "   /*CRITERIO-EMISSAO-NORMAL(I)*/ AND NF" +
           s +
           ".FORMA_EMISSAO = 1 /*CRITERIO-EMISSAO-NORMAL(F)*/\n"
           "   /*CRITERIO-EMISSAO-CONTINGENCIA(I)*/ AND NF" +
           s +
           ".FORMA_EMISSAO IN (2, 3, 4, 5) /*CRITERIO-EMISSAO-CONTINGENCIA(F)*/\n"
           "   /*CRITERIO-FATURADO(I)*/ AND P" +
           s +
           ".SITUACAO = 'F' /*CRITERIO-FATURADO(F)*/\n"
           "   /*CRITERIO-AUTORIZADO(I)*/ AND NF" +
           s +
           ".SITUACAO = 'A' /*CRITERIO-AUTORIZADO(F)*/\n"
           "   /*CRITERIO-DIGITACAO(I)*/ AND NF" +
           s +
           ".SITUACAO = 'D' /*CRITERIO-DIGITACAO(F)*/\n"
           "   /*CRITERIO-PROCESSAMENTO(I)*/ AND NF" +
           s +
           ".SITUACAO = 'P' /*CRITERIO-PROCESSAMENTO(F)*/\n"
           "   /*CRITERIO-CONTINGENCIA(I)*/ AND NF" +
           s +
           ".SITUACAO = 'P' /*CRITERIO-CONTINGENCIA(F)*/\n"
           "   /*CRITERIO-DENEGADO(I)*/ AND NF" +
           s +
           ".SITUACAO = 'G' /*CRITERIO-DENEGADO(F)*/\n"
           "   /*CRITERIO-CANCELADA(I)*/ AND NF" +
           s + ".SITUACAO = 'C' /*CRITERIO-CANCELADA(F)*/\n";
}

}  // namespace

// Each name must match the text before (I) and (F) in the statement letter for letter.
// CRITERIO-FATURADO-02 is the exception to the three copies: it stands once, in the outer WHERE. A
// section added to Base needs its name here too, or code that walks this list will leave it on.
const std::vector<std::string>& TF_DocumentosInconsistentes::Trechos() {
    static const std::vector<std::string> trechos = {"CRITERIO-DATA-SAIDA",
                                                     "CRITERIO-EMISSAO-NORMAL",
                                                     "CRITERIO-FATURADO",
                                                     "CRITERIO-FATURADO-02",
                                                     "CRITERIO-AUTORIZADO",
                                                     "CRITERIO-DIGITACAO",
                                                     "CRITERIO-PROCESSAMENTO",
                                                     "CRITERIO-CONTINGENCIA",
                                                     "CRITERIO-CONTINGENCIA-ANTERIORES",
                                                     "CRITERIO-EMISSAO-CONTINGENCIA",
                                                     "CRITERIO-DENEGADO",
                                                     "CRITERIO-CANCELADA"};
    return trechos;
}

TF_DocumentosInconsistentes::TF_DocumentosInconsistentes(Component* AOwner)
    : TF_Consult_Form5(AOwner, "F_DocumentosInconsistentes") {
    SetCaption("Documentos Inconsistentes");
    SetBounds(0, 0, 980, 520);
    B_Localiza.SetCaption("Exibir Notas");
    B_Localiza.SetHint("Exibir as notas inconsistentes na tela principal");
    b_detalhe.SetVisible(false);
    b_imprime.SetVisible(false);

    Q_DocumentosInconsistentes.SetDatabaseName("Data_Base");
    // T and D are aggregates without GROUP BY, so each gives exactly one row and the join repeats
    // its totals and dates on every row of B. CRITERIO-FATURADO-02 therefore keeps or drops the
    // whole list: with 5 notes and 3 counted in NOTAS_IMPRESSAS all rows stay, with 5 of 5 none
    // do. T finds its notes through the orders of the second copy, using the same NVL choice of
    // order as Base. REENTREGA shows 'Não' for null as well, which covers documents without an
    // order.
    Q_DocumentosInconsistentes.SQL().SetText(
        "SELECT /*PRG# 4405*/ B.MODELO, B.ESPECIE, B.SERIE, B.NUMERO_DOCUMENTO,\n"
        "       B.SEQUENCIAL_ROMANEIO,\n"
        "       SUBSTR(VELTA_NFE.DESCRICAO_SITUACAO(B.SITUACAO), 1, 100) SITUACAO_NOTA,\n"
        "       SUBSTR(VELTA_NFE.DESCRICAO_FORMA_EMISSAO(B.FORMA_EMISSAO), 1, 100) MODO,\n"
        "       CASE WHEN B.REENTREGA = 1 THEN 'Sim' ELSE 'Não' END REENTREGA,\n"
        "       B.CODIGO_ENTIDADE_DEST, B.NOME_DEST, B.DATA_EMISSAO,\n"
        "       T.NOTAS_FISCAIS, T.NOTAS_IMPRESSAS, D.MENOR_DATA, D.MAIOR_DATA\n"
        "  FROM (" +
        Base("") +
        ") B,\n"
        "       (SELECT COUNT(1) NOTAS_FISCAIS,\n"
        "               NVL(SUM(CASE WHEN N.SITUACAO IN ('C', 'R', 'I')\n"
        "                              OR (N.SITUACAO = 'G' AND "
        "NVL(CP.GERA_DOC_SEM_VALIDADE_FISCAL, 0) <> 0)\n"
        "                            THEN 1 ELSE 0 END), 0) NOTAS_IMPRESSAS\n"
        "          FROM VELTA_MAT.NOTA_SAIDA N\n"
        "          JOIN VELTA_VEN.PEDIDO PN ON PN.SEQUENCIAL_PEDIDO = "
        "NVL(N.SQ_PEDIDO_REMESSA_CONTA_ORDEM, N.SEQUENCIAL_PEDIDO)\n"
        "          LEFT JOIN VELTA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = "
        "PN.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        "         WHERE NVL(N.ORIGEM, 'X') <> 'M'\n"
        "           AND PN.SEQUENCIAL_PEDIDO IN (SELECT T2.PEDIDO FROM (" +
        Base("2") +
        ") T2)) T,\n"
        "       (SELECT MIN(TRUNC(D3.DATA_ROMANEIO)) MENOR_DATA, MAX(TRUNC(D3.DATA_ROMANEIO)) "
        "MAIOR_DATA\n"
        "          FROM (" +
        Base("3") +
        ") D3) D\n"
        " WHERE 1 = 1\n"
        "   /*CRITERIO-FATURADO-02(I)*/ AND T.NOTAS_IMPRESSAS < T.NOTAS_FISCAIS "
        "/*CRITERIO-FATURADO-02(F)*/\n"
        " ORDER BY B.NUMERO_DOCUMENTO");

    cxGrid1.SetParent(this);
    cxGrid1.SetAlign(Align::alClient);
    cxGrid1DBTableView1.SetDataSource(&DS_DocumentosInconsistentes);
    cxGrid1DBTableView1.SetEditing(false);
    cxGrid1.CreateLevel(&cxGrid1DBTableView1, "cxGrid1Level1");
    for (auto [campo, legenda] :
         {std::pair{"MODELO", "Mod"}, std::pair{"ESPECIE", "Esp"}, std::pair{"SERIE", "Série"},
          std::pair{"NUMERO_DOCUMENTO", "Documento"}, std::pair{"SEQUENCIAL_ROMANEIO", "Romaneio"},
          std::pair{"SITUACAO_NOTA", "Situação"}, std::pair{"MODO", "Modo"},
          std::pair{"REENTREGA", "Reentrega"}, std::pair{"CODIGO_ENTIDADE_DEST", "Destinatário"},
          std::pair{"NOME_DEST", "Razão Social"}, std::pair{"DATA_EMISSAO", "Emissão"}}) {
        // The column name is the view name plus the field, for example cxGrid1DBTableView1MODELO,
        // which keeps it unique within the form.
        GridColumn& coluna =
            cxGrid1DBTableView1.CreateColumn(std::string("cxGrid1DBTableView1") + campo);
        coluna.SetFieldName(campo);
        coluna.SetCaption(legenda);
        coluna.SetEditing(false);
        // Only the issue date offers a filter. Wrapping campo in std::string compares the text;
        // comparing two char pointers would compare addresses.
        coluna.SetFiltering(std::string(campo) == "DATA_EMISSAO");
    }
}

// The inherited handler runs first, then the console is driven if there is one. Without a console
// the form just closes.
void TF_DocumentosInconsistentes::B_LocalizaClick(Component* Sender) {
    TF_Consult_Form5::B_LocalizaClick(Sender);
    if (F_Faturamento != nullptr) {
        TF_Faturamento& console = *F_Faturamento;
        for (KitCheckBox* caixa : {&console.cbPendentes, &console.cbAptosFaturar,
                                   &console.cbFaturados, &console.cbAutorizados})
            caixa->SetChecked(true);
        console.SetexibindoNotasPaineis(1);
        console.B_Localiza.Click();
        // Left at 1, the flag stops the console's Timer1Timer from running its automatic search,
        // which needs the value 0, so the list shown here is not replaced by a tick.
        console.SetexibindoNotasPaineis(1);
        // Both dates are the same on every row, so the row the grid cursor stands on does not
        // matter. They are the truncated dates of the loads, not of the invoices.
        console.DataInicial.SetDate(
            Q_DocumentosInconsistentes.FieldByName("MENOR_DATA").AsDateTime());
        console.DataFinal.SetDate(
            Q_DocumentosInconsistentes.FieldByName("MAIOR_DATA").AsDateTime());
    }
    // Closing comes last because the dates above are read from this form's own query.
    Close();
}

VELTA_REGISTER_FORM(TF_DocumentosInconsistentes)
