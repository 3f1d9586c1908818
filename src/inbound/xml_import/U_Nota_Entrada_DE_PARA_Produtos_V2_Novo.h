#pragma once

// TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo ("Importação de XML CTe 2.00 e
// NFe 3.10"): the previous-version import form, for NF-e of layout 3.10 and
// CT-e of the layouts before 3.00. It is the newest import form with the
// differences of its version: a single purchase-order list in the header
// (search and "Limpar") instead of the category groups, no advances, no
// remittance note, "% Redução" or retained ST, the CT-e's freight components
// as lines, its referenced documents read from infNF and infNFe, and check
// messages after the document prefix `nNF` (" - " while it is empty).

#include <string>

#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

class TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo : public TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo {
    VELTA_UI_CLASS("TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo")
public:
    explicit TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo(velta::ui::Component* AOwner);
    ~TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo() override;

    // The header's purchase orders: the list with its search and "Limpar".
    velta::ui::Label Label_OrdemCompra{this, "Label_OrdemCompra"};
    velta::ui::Button B_OrdemCompra{this, "B_OrdemCompra"};
    velta::ui::Button B_LimpaOC{this, "B_LimpaOC"};

    // The category's INFORMAR_QTDE_AUX_MOV_ESTOQUE, read before the grid is
    // filled: 0 has the quantity written converted by the purchase factor.
    int calcula_qtd = 0;

    // Base showing, the automatic-taxation switch and the loading.
    void FormShow(velta::ui::Component* Sender) override;
    // "&Importar": the checks, then the invoice with its items, mappings,
    // costs, orders, titles and XML text in one transaction (a savepoint of
    // the caller's when one is open), then the list and header on the new
    // invoice, the file to the backup folder, the message and the header
    // form. A failure inside the transaction undoes all of it and comes out
    // as "Importação não realizada!" + two carriage returns + its text.
    void B_GravaClick(velta::ui::Component* Sender) override;
    // While no category was accepted: the category checked and applied, the
    // grid filled and the orders refreshed; the freight titles on every exit
    // with a category.
    void edt_CategoriaEntradaExit(velta::ui::Component* Sender) override;
    // The order search adds the chosen order's document number to the list.
    void B_OrdemCompraClick(velta::ui::Component* Sender);
    void B_LimpaOCClick(velta::ui::Component* Sender);
    // The quantity the save writes: the document's quantity times the
    // purchase factor of the unit when calcula_qtd is 0, else the stock
    // quantity of the line.
    double retornaQtd(const std::string& unidade, double qtdeConvertida, double produtoQtde,
                      const std::string& codigoMaterial);

    // Set when an item credits a tax: the items' average cost is recomputed.
    bool geraCustoMedio = false;
    // The average unit cost of the saved invoice's items, through the header
    // form's items and the item form's computation.
    void atualizaDadosCustoMedioUnitario(double SQ_NotaEntrada);

private:
    // The distribution of every run of a direct-application product against
    // its net values, in whole units.
    void ValidaDistribuicaoVersaoAnterior();
    // The items: rows of one material merged, the unit conversions and
    // DE-PARA pairs kept, one item row per merged item with its credits.
    void GravaItensVersaoAnterior(double sequencial);
    void AgrupaItensVersaoAnterior();
    void GravaItemVersaoAnterior(double sequencial, velta::rtl::Currency totalNota);
    // The list and the header form on the new invoice.
    void AtualizaListaCabecalho(double sequencial);
    // A CT-e's referenced documents: its paper invoices (infNF) and its
    // NF-e (infNFe, looked up among the company's NF-e).
    void LeDocumentosReferenciados(const velta::inbound::TNoXml& infCte) override;
    void DispoeVersaoAnterior();
};

extern TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo* F_Nota_Entrada_DE_PARA_Produtos_V2_Novo;
