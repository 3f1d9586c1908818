/*
 * Builds the landscape receipt of an inbound invoice's materials: a header with the supplier, the
 * purchase orders and the people involved, then a line per item. Q_Recibo feeds the report's
 * lines, while the three other queries are walked by hand in QRBand1BeforePrint and joined into
 * one caption each. The four share the parameter :sequencial_nota, which must be set to the same
 * invoice in all of them. The three side queries have to be open before the first header prints.
 */
#include "inbound/related/U_Relatorio_Recibo_Nota.h"

#include <memory>
#include <string>

#include "framework/global/DataBaseAccess.h"
#include "platform/db/dataset/Field.h"
#include "platform/report/Placement.h"
#include "platform/report/dataset/DBPipeline.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::report;
using velta::framework::SqlLines;

TF_Relatorio_Recibo_Nota* F_Relatorio_Recibo_Nota = nullptr;

TF_Relatorio_Recibo_Nota::TF_Relatorio_Recibo_Nota(ui::Component* AOwner)
    : TF_Relatorio_Default(AOwner, "F_Relatorio_Recibo_Nota") {
    F_Relatorio_Recibo_Nota = this;
    // The columns run to 264 mm, more than the 210 mm width of an upright A4 page.
    QuickRep1.PrinterSetup.Orientation = Orientation::Landscape;
    QRLabel1->Caption = "Recibo Materiais";
    // The supplier is a LEFT JOIN so that an invoice without one still lists its items. Oracle
    // joins a null as empty text: supplier 12 without a matching record prints as "12-", and no
    // supplier at all as "-". The material is a plain JOIN, so an item without a known material
    // does not appear.
    Q_Recibo.SQL().SetText(SqlLines({
        "SELECT /*PRG #1755*/ N.NOTA_ENTRADA, N.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL,",
        "       N.CODIGO_FORNECEDOR || '-' || F.RAZAO_SOCIAL FORNECEDOR, N.DATA_ENTRADA,",
        "       I.CODIGO_MATERIAL, M.NOME_MATERIAL NOME, I.UNIDADE_ENTRADA, I.QUANTIDADE_UND,",
        "       I.QUANTIDADE_CONFERIDA",
        "  FROM VELTA_MAT.ITEM_ENTRADA I",
        "  JOIN VELTA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA",
        "  LEFT JOIN VELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR",
        "  JOIN VELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL",
        " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota",
        " ORDER BY M.NOME_MATERIAL",
    }));
    // Sorted by year and then number, although the header prints the number first.
    Q_Ordem_Compra.SQL().SetText(SqlLines({
        "SELECT /*PRG #1755*/ O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA",
        "  FROM VELTA_MAT.ORDEM_COMPRA_ENTREGUE O",
        " WHERE O.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota",
        " ORDER BY O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA",
    }));
    // The database's users allowed to approve the orders: those of the
    // order's special level ("E") or of its normal level ("N").
    Q_Autorizante.SQL().SetText(SqlLines({
        "SELECT /*PRG #1755*/ DISTINCT U.USERNAME USUARIO FROM VELTA.USUARIO_BANCO U",
        " WHERE EXISTS (SELECT 1 FROM VELTA_MAT.ORDEM_COMPRA_ENTREGUE O",
        "  WHERE O.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota",
        "    AND ((VELTA_MAT.TIPO_ALCADA(O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA) = 'E'",
        "          AND EXISTS (SELECT 1 FROM VELTA_MAT.USUARIO_ALCADA_ESPECIAL A",
        "               WHERE A.SEQUENCIAL_ALCADA_ESPECIAL =",
        "                     VELTA_MAT.SEQUENCIAL_ALCADA(O.ANO_ORDEM_COMPRA, "
        "O.NUMERO_ORDEM_COMPRA)",
        "                 AND UPPER(A.USUARIO) = U.USERNAME))",
        "      OR (VELTA_MAT.TIPO_ALCADA(O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA) = 'N'",
        "          AND EXISTS (SELECT 1 FROM VELTA_MAT.USUARIO_ALCADA A",
        "               WHERE A.SEQUENCIAL_ALCADA =",
        "                     VELTA_MAT.SEQUENCIAL_ALCADA(O.ANO_ORDEM_COMPRA, "
        "O.NUMERO_ORDEM_COMPRA)",
        "                 AND UPPER(A.USUARIO) = U.USERNAME))))",
        " ORDER BY 1",
    }));
    // An order is matched by year and number together, as the number alone does not name it in
    // these tables. DISTINCT lists a user once however many items that user entered, and null
    // users are left out because they would print as a bare separator.
    Q_Executor.SQL().SetText(SqlLines({
        "SELECT /*PRG #1755*/ DISTINCT I.USUARIO FROM VELTA_MAT.ITEM_COMPRA I",
        "  JOIN VELTA_MAT.ORDEM_COMPRA_ENTREGUE O ON O.ANO_ORDEM_COMPRA = I.ANO_ORDEM_COMPRA",
        "   AND O.NUMERO_ORDEM_COMPRA = I.NUMERO_ORDEM_COMPRA",
        " WHERE O.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota AND I.USUARIO IS NOT NULL",
        " ORDER BY 1",
    }));
    // Q_Recibo alone is given to the report; the other queries must not drive the lines, or the
    // receipt would repeat by order or by user.
    DefineDados(std::make_unique<DBPipeline>("Q_Recibo", Q_Recibo));

    QRBand1 = &QuickRep1.AddBand(BandKind::ColumnHeader, "QRBand1", 52);
    struct Rotulo {
        const char* nome;
        const char* texto;
        double esquerda, topo, largura;
    };
    for (const Rotulo& r :
         {Rotulo{"QRLblNota", "Nota:", 0, 1, 25},
          Rotulo{"QRLblFornecedor", "Fornecedor:", 70, 1, 25}, Rotulo{"QRLblOC", "O.C.:", 0, 7, 25},
          Rotulo{"QRLblEntrada", "Dt. Entrada:", 200, 1, 25},
          Rotulo{"QRLblAutorizante", "Autorizante Compra:", 0, 13, 35},
          Rotulo{"QRLblExecutor", "Executor Compra:", 0, 19, 35},
          Rotulo{"QRLblReceptor", "Receptor Compra:", 0, 25, 35},
          Rotulo{"QRLblItens", "Itens", 0, 34, 25}})
        RotuloMm(*QRBand1, r.nome, r.texto, r.esquerda, r.topo, r.largura, true);
    PlaceField(*QRBand1, "QRDBNota", "", "NOTA_ENTRADA", 26, 1, 40, 4.5, 8);
    PlaceField(*QRBand1, "QRDBFornecedor", "", "FORNECEDOR", 96, 1, 100, 4.5, 8);
    PlaceField(*QRBand1, "QRDBEntrada", "", "DATA_ENTRADA", 226, 1, 40, 4.5, 8, "dd/mm/yyyy");
    // These four labels are kept as members because their text is not a field of the report's
    // data. QRBand1BeforePrint writes the first three; QRLabelReceptor is not touched there, so
    // its caption has to be set separately.
    QRLabelOC = &RotuloMm(*QRBand1, "QRLabelOC", "", 26, 7, 240);
    QRLabelAutorizante = &RotuloMm(*QRBand1, "QRLabelAutorizante", "", 36, 13, 230);
    QRLabelExecutor = &RotuloMm(*QRBand1, "QRLabelExecutor", "", 36, 19, 230);
    QRLabelReceptor = &RotuloMm(*QRBand1, "QRLabelReceptor", "", 36, 25, 230);
    struct Coluna {
        const char* nome;
        const char* titulo;
        const char* campo;
        double esquerda, largura;
    };
    // Headings and fields both come from this table, so a column is moved by changing one row. The
    // first name yields QRTitCodigo for the heading and QRDBCodigo for the field. Columns are 2
    // apart: 22 plus 140 ends at 162 and the next starts at 164.
    const Coluna colunas[] = {{"Codigo", "Código", "CODIGO_MATERIAL", 0, 20},
                              {"Material", "Material", "NOME", 22, 140},
                              {"Und", "Und.", "UNIDADE_ENTRADA", 164, 16},
                              {"QtdNota", "Qtd. Nota", "QUANTIDADE_UND", 182, 40},
                              {"QtdConferida", "Qtd. Conferida", "QUANTIDADE_CONFERIDA", 224, 40}};
    for (const Coluna& c : colunas)
        RotuloMm(*QRBand1, std::string("QRTit") + c.nome, c.titulo, c.esquerda, 42, c.largura,
                 true);
    // The joined captions are built when the header prints and not in the constructor, where the
    // queries have SQL but no rows yet.
    QRBand1->BeforePrint = [this](Band& b) { QRBand1BeforePrint(b); };
    QRBand3 = &QuickRep1.AddBand(BandKind::Detail, "QRBand3", 5);
    for (const Coluna& c : colunas)
        PlaceField(*QRBand3, std::string("QRDB") + c.nome, "", c.campo, c.esquerda, 0.5, c.largura,
                   4.5, 8);
}

TF_Relatorio_Recibo_Nota::~TF_Relatorio_Recibo_Nota() {
    // The pointer may by now belong to a newer report, which this one's end must leave in place.
    if (F_Relatorio_Recibo_Nota == this)
        F_Relatorio_Recibo_Nota = nullptr;
}

void TF_Relatorio_Recibo_Nota::QRBand1BeforePrint(Band&) {
    // Local, so they start empty at each call: the band's event can fire again on a later page,
    // and the lists would otherwise grow with repeated entries.
    std::string ordens, autorizantes, executores;
    // First rewinds the query, which an earlier header left at its end; without it a second page
    // would show no orders. Orders 15 and 16 of 2023 give "15/2023; 16/2023; ", with the separator
    // kept at the end, and no orders give an empty caption.
    for (Q_Ordem_Compra.First(); !Q_Ordem_Compra.Eof(); Q_Ordem_Compra.Next())
        ordens += Q_Ordem_Compra.FieldByName("NUMERO_ORDEM_COMPRA").AsString() + "/" +
                  Q_Ordem_Compra.FieldByName("ANO_ORDEM_COMPRA").AsString() + "; ";
    // The query compares user names in upper case and returns a user once, even one who may
    // approve several of the invoice's orders, so no duplicates need removing here.
    for (Q_Autorizante.First(); !Q_Autorizante.Eof(); Q_Autorizante.Next())
        autorizantes += rtl::Trim(Q_Autorizante.FieldByName("USUARIO").AsString()) + "; ";
    for (Q_Executor.First(); !Q_Executor.Eof(); Q_Executor.Next())
        executores += rtl::Trim(Q_Executor.FieldByName("USUARIO").AsString()) + "; ";
    // The captions are replaced, not added to, so a report run again for another invoice does not
    // keep the earlier names.
    QRLabelOC->Caption = ordens;
    QRLabelAutorizante->Caption = autorizantes;
    QRLabelExecutor->Caption = executores;
}

VELTA_REGISTER_FORM(TF_Relatorio_Recibo_Nota)
