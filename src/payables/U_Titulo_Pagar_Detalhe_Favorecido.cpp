// The payee of a payable title: a supplier that the title's supplier
// registered as favoured in its bank accounts, with the account to pay.

#include "framework/global/Lookups.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "payables/ConsultaPagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::payables;

// Offers the payees registered in the bank accounts of the title's supplier and puts the chosen
// one in the title. Without a supplier there is nothing to search in, so that is refused first.
void TF_Titulo_Pagar_Detalhe::btnFavorecidoClick(Component*) {
    if (MainTable == nullptr || !MainTable->Active())
        return;
    if (rtl::Trim(Texto("CODIGO_FORNECEDOR")).empty()) {
        MessageBox("Informe o Fornecedor!", ".:: Advertência ::.", MB_OK | MB_ICONERROR);
        rtl::Abort();
    }
    if (edtFavorecido.CanFocus())
        edtFavorecido.SetFocus();
    if (F_PesquisaGlobal5 == nullptr)
        return;
    db::Params p;
    p.CreateParam("codigo_fornecedor").SetAsFloat(Numero("CODIGO_FORNECEDOR"));
    // The subquery turns the supplier's code into its entity, which owns the accounts; the join
    // leads from each account to the supplier favoured by it. A payee with two accounts therefore
    // appears on two lines.
    const rtl::Variant v = F_PesquisaGlobal5->Open(
        "SELECT /*PRG #4044*/ F.CODIGO_FORNECEDOR \"Código\", F.RAZAO_SOCIAL \"Razão Social\","
        " CCE.CONTA_CORRENTE || '-' || CCE.DIGITO_CONTA \"Conta\","
        " CCE.CODIGO_AGENCIA || '-' || CCE.DIGITO_AGENCIA \"Agência\", F.CGC \"CNPJ\""
        "  FROM VELTA_FIN.CONTA_CORRENTE_ENTIDADE CCE"
        "  JOIN VELTA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = CCE.ID_ENTIDADE_FAVORECIDO"
        " WHERE CCE.ID_ENTIDADE = (SELECT F2.ID_ENTIDADE FROM VELTA_MAT.FORNECEDOR F2"
        "                           WHERE F2.CODIGO_FORNECEDOR = :codigo_fornecedor)",
        1, 2, 3, pgStyle::pgWordSearch, "", p);
    if (v.IsNullOrEmpty())
        return;
    // A field can only be set while the dataset is in edit or insert state.
    if (!Editando())
        MainTable->Edit();
    Campo("CODIGO_FAVORECIDO")->SetValue(v);
    // Setting the field from code does not fire the exit event, so the check and the filling of
    // the bank data are called here.
    edtFavorecidoExit(&edtFavorecido);
}

// Checks the payee's code against the supplier's accounts and copies name, document and account
// into the title. It serves both typing and the search button. A blank or zero code returns at
// once and leaves the copied fields as they are.
void TF_Titulo_Pagar_Detalhe::edtFavorecidoExit(Component*) {
    if (MainTable == nullptr || !MainTable->Active() || Numero("CODIGO_FAVORECIDO") == 0)
        return;
    // The payee must be favoured by an account of the title's supplier at a
    // registered bank; the first such account counts.
    db::Params p;
    p.CreateParam("codigo_favorecido").SetValue(Campo("CODIGO_FAVORECIDO")->Value());
    p.CreateParam("codigo_fornecedor").SetValue(Campo("CODIGO_FORNECEDOR")->Value());
    // F is the payee and F2 the title's supplier, both read from FORNECEDOR. The order by account
    // id makes the choice stable: with accounts 12 and 30 for the same payee, account 12 is used.
    const auto conta = framework::FirstRow(
        "SELECT /*PRG #4044*/ F.ID_ENTIDADE, F.RAZAO_SOCIAL, F.CGC, F.TIPO_PESSOA,"
        " CCE.CODIGO_BANCO, CCE.CODIGO_AGENCIA AGENCIA, CCE.DIGITO_AGENCIA,"
        " CCE.CONTA_CORRENTE CONTA, CCE.DIGITO_CONTA, B.NOME NOME_BANCO,"
        " CCE.TIPO_PESSOA TIPO_PESSOA_FAVORECIDO"
        "  FROM VELTA_FIN.CONTA_CORRENTE_ENTIDADE CCE, VELTA_MAT.FORNECEDOR F,"
        "       VELTA_MAT.FORNECEDOR F2, VELTA_FIN.BANCO B"
        " WHERE F.CODIGO_FORNECEDOR = :codigo_favorecido"
        "   AND CCE.CODIGO_BANCO = B.CODIGO_BANCO"
        "   AND CCE.ID_ENTIDADE_FAVORECIDO = F.ID_ENTIDADE"
        "   AND CCE.ID_ENTIDADE = F2.ID_ENTIDADE"
        "   AND F2.CODIGO_FORNECEDOR = :codigo_fornecedor"
        " ORDER BY CCE.ID_CONTA_CORRENTE_ENTIDADE",
        p);
    // Both outcomes below write to the title, the refusal too, since it clears fields.
    if (!Editando())
        MainTable->Edit();
    // Skips a field that the title's dataset does not have.
    const auto poe = [this](const char* campo, const std::string& valor) {
        if (db::Field* f = Campo(campo))
            f->SetAsString(valor);
    };
    if (!conta) {
        // The copies of an earlier payee go before the message, so that its account does not stay
        // beside a code that was refused. CODIGO_FAVORECIDO keeps what was typed.
        for (const char* c : {"RAZAO_FAVORECIDO", "CGC_FAVORECIDO", "BANCO_FAV",
                              "CODIGO_AGENCIA_FAV", "CONTA_CORRENTE_FAV"})
            if (db::Field* f = Campo(c))
                f->Clear();
        MessageBox("Favorecido inválido, ou não ativo no Sistema!", ".:: Advertência ::.",
                   MB_OK | MB_ICONWARNING);
        rtl::Abort();
    }
    const auto texto = [&](const char* coluna) { return rtl::VarToStr(conta->Field(coluna)); };
    poe("RAZAO_FAVORECIDO", texto("RAZAO_SOCIAL"));
    poe("CGC_FAVORECIDO", texto("CGC"));
    // These three are joined for display: agency 1234 with digit 5 becomes "1234-5", and without a
    // digit "1234-".
    poe("BANCO_FAV", texto("CODIGO_BANCO") + "-" + texto("NOME_BANCO"));
    poe("CODIGO_AGENCIA_FAV", texto("AGENCIA") + "-" + texto("DIGITO_AGENCIA"));
    poe("CONTA_CORRENTE_FAV", texto("CONTA") + "-" + texto("DIGITO_CONTA"));
    // The same data again in separate parts, so that nobody has to split the joined text.
    poe("CODIGO_BANCO_FAVORECIDO_CCE", texto("CODIGO_BANCO"));
    poe("TIPO_PESSOA_FAVORECIDO_CCE", texto("TIPO_PESSOA_FAVORECIDO"));
    poe("AGENCIA_FAVORECIDO_CCE", texto("AGENCIA"));
    poe("DIGITO_AGENCIA_CCE", texto("DIGITO_AGENCIA"));
    poe("CONTA_FAVORECIDO_CCE", texto("CONTA"));
    poe("DIGITO_CONTA_FAVORECIDO_CCE", texto("DIGITO_CONTA"));
    // The person type comes from the account's row and not from the payee's supplier record, which
    // the query also returns.
    MascaraFavorecido(texto("TIPO_PESSOA_FAVORECIDO"));
}

// "J" gives the caption CNPJ; any other type, an empty one included, gives CPF. The mask for the
// document is read from the database by the same type.
void TF_Titulo_Pagar_Detalhe::MascaraFavorecido(const std::string& tipoPessoa) {
    lblCNPJ.SetCaption(tipoPessoa == "J" ? "CNPJ" : "CPF");
    // Closed first, so that opening it runs the query with the new type.
    Q_Aux.Close();
    Q_Aux.ParamByName("TIPO_ENTIDADE").SetAsString(tipoPessoa);
    Q_Aux.Open();
    // Without a row the mask is emptied, or the one of the previous payee would stay on the box.
    txtCNPJ.SetEditMask(Q_Aux.IsEmpty() ? std::string()
                                        : rtl::VarToStr(Q_Aux.FieldByName("MASCARA").Value()));
}
