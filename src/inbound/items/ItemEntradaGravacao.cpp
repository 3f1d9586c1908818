/*
 * Runs the asset, CIAP and lot checks of an inbound item while its dataset is still being edited
 * or inserted. The asset routine first settles the CIAP original value, then has the instalments
 * checked, and only then touches the assets, so a refusal leaves them unchanged. The lot routine
 * compares the stored lots with the quantity in the dataset. Refusals leave by exception, which
 * the caller must let through for the save to stop. `tela` may be null, and the dataset alone then
 * supplies the values.
 */
#include "inbound/items/ItemEntradaGravacao.h"

#include <string>

#include "inbound/items/BensItemEntrada.h"
#include "inbound/items/CiapItemEntrada.h"
#include "inbound/items/LoteValidadeItem.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

// A column the dataset lacks, a null and an empty text all read as 0, so callers cannot tell
// "empty" from a typed zero.
double Num(const db::Dataset& d, const char* campo) {
    const db::Field* f = d.FindField(campo);
    return f == nullptr || f->IsNull() || f->AsString().empty() ? 0 : f->AsFloat();
}

std::string Txt(const db::Dataset& d, const char* campo) {
    const db::Field* f = d.FindField(campo);
    return f == nullptr || f->IsNull() ? std::string() : f->AsString();
}

// A column the dataset lacks is skipped without an error.
void Define(db::Dataset& d, const char* campo, double v) {
    if (db::Field* f = d.FindField(campo))
        f->SetAsFloat(v);
}

// Never returns, so the code after a call needs no else or return. The box comes first because
// Abort raises an exception that shows no message itself.
[[noreturn]] void Recusa(const std::string& texto) {
    MessageDlg(texto, MsgDlgType::mtWarning, mbOK);
    rtl::Abort();
}

}  // namespace

void VerificaPatrimonioLotesItem(db::Dataset& item, db::Dataset& nota,
                                 TF_Nota_Entrada_Detalhe_Item_Novo* tela) {
    // The category comes from the invoice, not the item, and decides both the CIAP rule below and
    // how assets are created.
    const ControlePatrimonial controle =
        ControlePatrimonialCategoria(Num(nota, "SEQUENCIAL_CATEGORIA_ENTRADA"));
    // The CIAP original value: none without CIAP, the unit credit in an
    // acquisition or a return, typed (and above the credit below 48
    // instalments) in a transfer.
    if (Num(item, "GERAR_CIAP_BEM") != 1) {
        // Clears a value left over from when the item still had CIAP.
        Define(item, "VALOR_ORIGINAL_CIAP_BEM", 0);
    } else if (controle.controle == 1 && (controle.operacao == 'A' || controle.operacao == 'R')) {
        Define(item, "VALOR_ORIGINAL_CIAP_BEM", Num(item, "VALOR_BASE_CIAP_BEM"));
    } else if (controle.controle == 1 && controle.operacao == 'T') {
        if (Num(item, "VALOR_ORIGINAL_CIAP_BEM") == 0)
            Recusa("Por Favor Informe o Valor Original do CIAP!");
        // With 30 instalments and a base of 1000, an original value of 1000 is refused and 1000.01
        // passes; with 48 instalments the values are not compared.
        if (Num(item, "NUMERO_PARCELA_CIAP_BEM") < kParcelasCiapAquisicao &&
            Num(item, "VALOR_ORIGINAL_CIAP_BEM") <= Num(item, "VALOR_BASE_CIAP_BEM")) {
            // Must precede the refusal, which does not return. With the value back at 0, saving
            // again without typing one meets the "Informe" refusal above.
            Define(item, "VALOR_ORIGINAL_CIAP_BEM", 0);
            Recusa(
                "O Valor Original do CIAP tem que ser maior que o Valor Base do Ciap, pois a "
                "Quantidade de Parcelas é menor que 48. Por Favor Verifique!");
        }
    }
    CiapItem ciap;
    ciap.sequencialItemEntrada = Num(item, "SEQUENCIAL_ITEM_ENTRADA");
    ciap.controlePatrimonial = controle.controle;
    ciap.operacao = controle.operacao;
    ciap.gerarCiap = static_cast<int>(Num(item, "GERAR_CIAP_BEM"));
    ciap.numeroParcelas = static_cast<int>(Num(item, "NUMERO_PARCELA_CIAP_BEM"));
    // Converted from the field's own value instead of through Num, and FieldByName expects the
    // column to exist.
    ciap.valorCredito = rtl::CurrencyOf(item.FieldByName("VALOR_BASE_CIAP_BEM").Value());
    ciap.dataEntrada = Num(nota, "DATA_ENTRADA");
    if (!validaSomaParcelaCIAPBem(ciap))
        rtl::Abort();

    // The assets.
    const CampoItem campo = [&item, &nota](const char* c) {
        // Only CODIGO_EMPRESA falls back to the invoice; another column the item lacks reads as
        // Null.
        const db::Field* f = item.FindField(c);
        if (f == nullptr && std::string(c) == "CODIGO_EMPRESA")
            f = nota.FindField(c);
        return f == nullptr ? rtl::Variant::Null() : f->Value();
    };
    // In a state other than Edit or Insert the assets are left alone.
    if (item.State() == db::DatasetState::Edit) {
        atualizaDadosBemPatrimonio(campo);
    } else if (item.State() == db::DatasetState::Insert) {
        // The code held by the screen wins over the dataset's; when it is empty, the dataset's is
        // used.
        std::string codigo = tela != nullptr ? tela->codBemNew : Txt(item, "CODIGO_BEM_INICIAL");
        if (codigo.empty())
            codigo = Txt(item, "CODIGO_BEM_INICIAL");
        const std::string usado = GerarBem(campo, controle.controle, controle.operacao, codigo);
        // GerarBem may settle on another code than the one proposed. If 1200 goes in and 1201
        // comes back, both the dataset and the screen take 1201; an empty result changes neither.
        if (!usado.empty() && usado != codigo) {
            Define(item, "CODIGO_BEM_INICIAL", std::stod(usado));
            if (tela != nullptr)
                tela->codBemNew = usado;
        }
    }
}

// The lot total is the last condition, so its query runs only for a lot-controlled item in Edit
// with no lot being added. An item being inserted is not compared.
void VerificaTotalLoteItem(db::Dataset& item, TF_Nota_Entrada_Detalhe_Item_Novo* tela) {
    // The lots of a changed item must hold its stock quantity, unless a lot
    // is being added.
    if (Txt(item, "UTILIZA_LOTE_VALIDADE") != "S" || item.State() != db::DatasetState::Edit ||
        (tela != nullptr && tela->ClickAdiciona) ||
        TotalLoteItem(Num(item, "SEQUENCIAL_ITEM_ENTRADA")) == Num(item, "QUANTIDADE_UND"))
        return;
    // Tested before the box so that the import is not held up by a dialog.
    if (importacaoMultiCTeEmAndamento)
        throw rtl::Exception("Multi CTe importado com inconsistências.");
    MessageDlg("Quantidade da Nota divergente da Quantidade do Lote!", MsgDlgType::mtError, mbOK);
    rtl::Abort();
}
