/*
 * Fills and shows a read-only dialog that explains which tax rules were not found for an invoice
 * item. The constructor builds the fixed layout once; ChamaTela then copies values from the Nota
 * and Item datasets into the boxes, hides the groups that do not apply and blocks until the dialog
 * closes. The helpers above the class turn missing datasets, fields or values into blanks, so
 * incomplete data still produces a readable message.
 */
#include "inbound/items/U_MsgRegraNaoLocalizada.h"

#include <initializer_list>
#include <string>

#include "platform/db/dataset/Dataset.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/DateTime.h"

using namespace velta;
using namespace velta::ui;

namespace {

// A null dataset, an unknown field and a null value all give an empty string. FindField is tested
// for null here, so a dataset lacking the column is accepted.
std::string Texto(db::Dataset* d, const char* campo) {
    db::Field* f = d != nullptr ? d->FindField(campo) : nullptr;
    return (f == nullptr || f->IsNull()) ? std::string() : f->AsString();
}

// Gives 0 for whatever is missing, which Natureza and Enquadramento turn into blank text. The cast
// drops any fraction.
int Codigo(db::Dataset* d, const char* campo) {
    db::Field* f = d != nullptr ? d->FindField(campo) : nullptr;
    return (f == nullptr || f->IsNull()) ? 0 : static_cast<int>(f->AsFloat());
}

// Codes outside 1 to 4 show as blank instead of stopping the message.
std::string Natureza(int codigo) {
    switch (codigo) {
        case 1:
            return "Distribuidor";
        case 2:
            return "Fabricante";
        case 3:
            return "Operador Logístico";
        case 4:
            return "Importador";
        default:
            return "";
    }
}

std::string Enquadramento(int codigo) {
    switch (codigo) {
        case 1:
            return "Consumidor";
        case 2:
            return "Simples Nacional";
        default:
            return "";
    }
}

}  // namespace

TF_MsgRegraNaoLocalizada::TF_MsgRegraNaoLocalizada(Component* AOwner)
    : Form(AOwner, "F_MsgRegraNaoLocalizada") {
    SetCaption("ATENÇÃO");
    SetWidth(560);
    LabelMensagem.SetParent(this);
    LabelMensagem.SetCaption(
        "Não foram localizadas todas as Regras de Impostos necessárias para realizar a entrada "
        "desse produto.");
    LabelMensagem.SetWordWrap(true);
    // One row of the layout table below: the group that holds the pair, its label, the label's
    // text and its edit box.
    struct Campo {
        GroupBox* grupo;
        Label* rotulo;
        const char* legenda;
        Edit* edit;
    };
    GroupBoxItem.SetCaption(" Ítem da Nota Entrada ");
    GroupBoxICMS.SetCaption(" Regra de ICMS não localizada ");
    GroupBoxIPI.SetCaption(" Regra de IPI não localizada ");
    GroupBoxPISCOFINS.SetCaption(" Regra de PIS/COFINS não localizada ");
    // The groups get their parent before the labels and edits are placed inside them.
    for (GroupBox* g : {&GroupBoxItem, &GroupBoxICMS, &GroupBoxIPI, &GroupBoxPISCOFINS})
        g->SetParent(this);
    // The list type is spelled out because nested braces alone give the loop no type to deduce. A
    // new field needs a row here, or it gets neither parent nor caption.
    for (const Campo& c : std::initializer_list<Campo>{
             {&GroupBoxItem, &LabelDataEntrada, "Data Entrada", &EdtDataEntrada},
             {&GroupBoxItem, &LabelCategoria, "Categoria", &EdtCategoria},
             {&GroupBoxItem, &LabelProduto, "Produto", &EdtProduto},
             {&GroupBoxICMS, &LabelUFOrigem, "UF Origem", &EdtUFOrigem},
             {&GroupBoxICMS, &LabelUFDestino, "UF Destino", &EdtUFDestino},
             {&GroupBoxICMS, &LabelNCMICMS, "NCM", &EdtNCMICMS},
             {&GroupBoxICMS, &LabelNatureza, "Natureza", &EdtNatureza},
             {&GroupBoxICMS, &LabelEnquadramentoICMS, "Enquadramento", &EdtEnquadramentoICMS},
             {&GroupBoxIPI, &LabelFornecedorIPI, "Fornecedor", &EdtFornecedorIPI},
             {&GroupBoxIPI, &LabelNCMIPI, "NCM", &EdtNCMIPI},
             {&GroupBoxPISCOFINS, &LabelNCMPIS, "NCM", &EdtNCMPIS},
             {&GroupBoxPISCOFINS, &LabelFornecedorPIS, "Fornecedor", &EdtFornecedorPIS},
             {&GroupBoxPISCOFINS, &LabelEnquadramentoPIS, "Enquadramento", &EdtEnquadramentoPIS}}) {
        c.rotulo->SetParent(c.grupo);
        c.rotulo->SetCaption(c.legenda);
        c.edit->SetParent(c.grupo);
        c.edit->SetReadOnly(true);
    }
    B_OK.SetParent(this);
    B_OK.SetCaption("OK");
    B_OK.OnClick = [this](Component*) { Close(); };
}

// Nota and Item must be set before this call, since the boxes are filled from them at this moment;
// with either left null its values appear blank.
void TF_MsgRegraNaoLocalizada::ChamaTela(bool FaltaICMS, bool FaltaIPI, bool FaltaPISCOFINS) {
    EdtDataEntrada.SetText(Texto(Nota, "DATA_ENTRADA"));
    // The separator is added regardless, so a missing code and name show as " - ".
    EdtCategoria.SetText(Texto(Nota, "SEQUENCIAL_CATEGORIA_ENTRADA") + " - " +
                         Texto(Nota, "NOME_CATEGORIA"));
    EdtProduto.SetText(Texto(Item, "CODIGO_MATERIAL") + " - " + Texto(Item, "NOME_MATERIAL"));
    // NCM, supplier and classification are read once and repeated in the groups that use them, so
    // the groups agree.
    const std::string ncm = Texto(Item, "CODIGO_NCM");
    const std::string fornecedor =
        Texto(Nota, "CODIGO_FORNECEDOR") + " - " + Texto(Nota, "RAZAO_SOCIAL_FORNECEDOR");
    const std::string enquadramento = Enquadramento(Codigo(Nota, "ENQUADRAMENTO"));
    EdtUFOrigem.SetText(Texto(Nota, "UF_CLIENTE_FORNECEDOR"));
    EdtUFDestino.SetText(Texto(Nota, "UF_EMPRESA"));
    EdtNCMICMS.SetText(ncm);
    EdtNatureza.SetText(Natureza(Codigo(Nota, "NATUREZA_ESTABELECIMENTO")));
    EdtEnquadramentoICMS.SetText(enquadramento);
    EdtFornecedorIPI.SetText(fornecedor);
    EdtNCMIPI.SetText(ncm);
    EdtNCMPIS.SetText(ncm);
    EdtFornecedorPIS.SetText(fornecedor);
    EdtEnquadramentoPIS.SetText(enquadramento);
    // Boxes in hidden groups have been filled too; visibility alone decides what the user sees.
    // The item group is not switched and stays as it was.
    GroupBoxICMS.SetVisible(FaltaICMS);
    GroupBoxIPI.SetVisible(FaltaIPI);
    GroupBoxPISCOFINS.SetVisible(FaltaPISCOFINS);
    ShowModal();
}
