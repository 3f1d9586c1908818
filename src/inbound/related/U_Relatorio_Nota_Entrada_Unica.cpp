/*
 * Lays out and prints one invoice as a single body followed by its list of materials. The
 * constructor builds the bands and the queries; the values arrive later, when the report's
 * BeforePrint reopens the items for the current invoice and writes the captions. Labels are tied
 * to values by name, so the names in the layout table and those in the fill step must agree. The
 * destination has to be set before printing starts.
 */
#include "inbound/related/U_Relatorio_Nota_Entrada_Unica.h"

#include <memory>

#include "framework/global/DataBaseAccess.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/db/dataset/Field.h"
#include "platform/report/Placement.h"
#include "platform/report/dataset/DBPipeline.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::report;
using velta::framework::SqlLines;

TF_Relatorio_Nota_Entrada_Unica* F_Relatorio_Nota_Entrada_Unica = nullptr;

namespace {

// The label that shows one of the body's values.
Label& Valor(Band& b, const char* nome, double esquerda, double topo) {
    // The caption starts empty and is filled before printing through the name given here.
    return RotuloMm(b, nome, "", esquerda, topo, 60);
}

}  // namespace

TF_Relatorio_Nota_Entrada_Unica::TF_Relatorio_Nota_Entrada_Unica(ui::Component* AOwner,
                                                                 db::Dataset* nota)
    : TF_Relatorio_Default(AOwner, "F_Relatorio_Nota_Entrada_Unica"), nota_(nota) {
    F_Relatorio_Nota_Entrada_Unica = this;
    QRLabel1->Caption = "Nota de Entrada";
    QRBand2->BeforePrint = [this](Band&) { QRImage1->Visible = false; };
    Query1.SQL().SetText("SELECT 1 FROM DUAL");
    // NVL turns a missing warehouse or material into 0, which the "> 0" tests then drop, so a line
    // with a null warehouse is not listed. The average cost is taken for today and for the
    // invoice's own company, not for the destination.
    Q_Item_Entrada.SQL().SetText(SqlLines({
        "SELECT /*PRG #1756*/ I.CODIGO_MATERIAL, M.NOME_MATERIAL, I.CODIGO_ALMOXARIFADO,",
        "       I.QUANTIDADE_UND, I.UNIDADE_ENTRADA, I.VALOR_TOTAL,",
        "       VELTA_MAT.CUSTO_MEDIO(I.CODIGO_MATERIAL, TRUNC(SYSDATE), N.CODIGO_EMPRESA)",
        "       CUSTO_MEDIO",
        "  FROM VELTA_MAT.ITEM_ENTRADA I",
        "  JOIN VELTA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA",
        "  JOIN VELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL",
        " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
        "   AND NVL(I.CODIGO_ALMOXARIFADO, 0) > 0 AND NVL(I.CODIGO_MATERIAL, 0) > 0",
        " ORDER BY I.SEQUENCIAL_ITEM_ENTRADA",
    }));
    DefineDados(std::make_unique<DBPipeline>("Query1", Query1));
    // The Materiais band finds its rows by this pipeline name; change it together with
    // DataPipeline and the PlaceField calls below.
    QuickRep1.AddPipeline(std::make_unique<DBPipeline>("Q_Item_Entrada", Q_Item_Entrada));

    Corpo = &QuickRep1.AddBand(BandKind::Detail, "Corpo", 62);
    struct Linha {
        const char* rotulo;
        const char* valor;
        double esquerda, topo;
    };
    // A row gives a bold label 30 wide and its value 32 to the right: "Entrada" starts at 100 and
    // its date at 132. The label is named "Lbl" plus the value's name, so the two stay distinct.
    for (const Linha& l :
         {Linha{"Número", "NotaEntradaID", 0, 2}, Linha{"Empresa Origem", "EmpresaOrigemID", 0, 8},
          Linha{"Empresa Destino", "EmpresaDestinoID", 0, 14},
          Linha{"Entrada", "DataEntrada", 100, 2}, Linha{"Emissão", "DataEmissao", 100, 8},
          Linha{"Total dos Itens", "TotalItens", 100, 14},
          Linha{"Total da Nota", "TotalGeral", 100, 20}}) {
        RotuloMm(*Corpo, std::string("Lbl") + l.valor, l.rotulo, l.esquerda, l.topo, 30, true);
        Valor(*Corpo, l.valor, l.esquerda + 32, l.topo);
    }
    RotuloMm(*Corpo, "LblMateriais", "M A T E R I A I S", 0, 32, 60, true, 10);
    struct Coluna {
        const char* titulo;
        const char* campo;
        const char* formato;
        double esquerda, largura;
    };
    // One table places both the headings and the fields, which keeps them aligned. Columns are 2
    // apart: the item code takes 0 to 14 and the material starts at 16. The format "00000" prints
    // code 42 as 00042.
    const Coluna colunas[] = {{"Item", "CODIGO_MATERIAL", "00000", 0, 14},
                              {"Material", "NOME_MATERIAL", "", 16, 70},
                              {"Almox.", "CODIGO_ALMOXARIFADO", "000", 88, 12},
                              {"Qtde.", "QUANTIDADE_UND", "###,##0.00", 102, 22},
                              {"Unid.", "UNIDADE_ENTRADA", "", 126, 12},
                              {"Total", "VALOR_TOTAL", "###,##0.00", 140, 24},
                              {"C.Médio (R$)", "CUSTO_MEDIO", "###,##0.00", 166, 24}};
    // The headings sit on the body, which prints once, and not on the band that repeats for the
    // items.
    for (const Coluna& c : colunas)
        RotuloMm(*Corpo, std::string("Tit") + c.campo, c.titulo, c.esquerda, 40, c.largura, true);
    Materiais = &QuickRep1.AddBand(BandKind::Child, "Materiais", 5);
    // As a child of the body, this band follows it and prints the invoice's materials from its own
    // pipeline.
    Materiais->ParentBand = "Corpo";
    Materiais->DataPipeline = "Q_Item_Entrada";
    for (const Coluna& c : colunas)
        PlaceField(*Materiais, std::string("Mat") + c.campo, "Q_Item_Entrada", c.campo, c.esquerda,
                   0.5, c.largura, 4.5, 8, c.formato);
    // Both steps share one handler, since a later assignment to BeforePrint would replace this one
    // and lose the logo or the values.
    QuickRep1.BeforePrint = [this](Report& r) {
        CarregaLogotipo();
        F_Relatorio_Nota_Entrada_UnicaBeforePrint(r);
    };
}

TF_Relatorio_Nota_Entrada_Unica::~TF_Relatorio_Nota_Entrada_Unica() {
    if (F_Relatorio_Nota_Entrada_Unica == this)
        F_Relatorio_Nota_Entrada_Unica = nullptr;
}

// Stores the code as given, without checking that the company exists; the dialog has done that
// before calling.
void TF_Relatorio_Nota_Entrada_Unica::SetEmpresaDestino(const std::string& valor) {
    if (valor != FEmpresaDestinoID)
        FEmpresaDestinoID = valor;
}

void TF_Relatorio_Nota_Entrada_Unica::F_Relatorio_Nota_Entrada_UnicaBeforePrint(Report&) {
    // Without an invoice the value captions stay empty and the items query is not opened.
    if (nota_ == nullptr)
        return;
    const db::Dataset& n = *nota_;
    // Closed first so that a second run of the same report fetches the items again with the
    // current invoice's key.
    Q_Item_Entrada.Close();
    Q_Item_Entrada.ParamByName("SEQUENCIAL_NOTA_ENTRADA")
        .SetAsInteger(n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsInteger());
    Q_Item_Entrada.Open();
    // A name that is not found on the body, or is not a Label, is skipped without an error, so a
    // misspelt name shows up as a blank value on paper.
    const auto poe = [this](const char* nome, const std::string& texto) {
        if (auto* l = dynamic_cast<Label*>(Corpo->Find(nome)))
            l->Caption = texto;
    };
    poe("NotaEntradaID", n.FieldByName("NOTA_ENTRADA").DisplayText());
    poe("EmpresaOrigemID", n.FieldByName("CODIGO_EMPRESA").DisplayText());
    poe("DataEntrada", n.FieldByName("DATA_ENTRADA").DisplayText());
    poe("DataEmissao", n.FieldByName("DATA_EMISSAO").DisplayText());
    // Taken from the invoice's own total and not summed from the lines below, which leave out
    // items without a warehouse; the two can therefore differ.
    poe("TotalItens", rtl::FormatFloat("###,##0.00", n.FieldByName("TOTAL_PRODUTOS").AsFloat()));
    poe("TotalGeral", rtl::FormatFloat("###,##0.00", n.FieldByName("VALOR_TOTAL").AsFloat()));
    poe("EmpresaDestinoID", FEmpresaDestinoID);
}

VELTA_REGISTER_FORM(TF_Relatorio_Nota_Entrada_Unica)
