// The payable title of a goods return: the list, never shown, takes the
// return's company, supplier and value, and the user completes and saves the
// new title in the detail inside the return's transaction.

#include "payables/ConsultaPagar.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/db/dataset/Field.h"

using namespace velta;
using namespace velta::payables;

double TF_Titulo_Pagar::LancaTituloDevolucao(double empresa, double fornecedor,
                                             rtl::Currency valor) {
    if (F_Titulo_Pagar_Detalhe == nullptr)
        return 0;
    // The list of the first company the user may see.
    Q_Empresa.Close();
    Q_Empresa.Open();
    Q_Empresa.First();
    const db::Field* primeira =
        Q_Empresa.IsEmpty() ? nullptr : &Q_Empresa.FieldByName("CODIGO_EMPRESA");
    Q_TituloPagar.Close();
    Q_TituloPagar.ParamByName("EMPRESA").SetAsFloat(primeira == nullptr ? 0 : primeira->AsFloat());
    Q_TituloPagar.ParamByName("CHAVE").SetAsFloat(0);
    Q_TituloPagar.Open();

    utiliza_devolucao = 1;
    v_EmpresaDevolucao = empresa;
    v_ClienteDevolucao = fornecedor;
    v_ValorDevolucao = valor;
    TF_Titulo_Pagar_Detalhe& detalhe = *F_Titulo_Pagar_Detalhe;
    detalhe.AtivaOuDesativa = true;
    detalhe.b_parcela.SetEnabled(false);
    chave_inserida_ = 0;
    detalhe.NovoRegistro(Q_TituloPagar);

    // The title created is the one inserted, once stored: a detail closed
    // without saving leaves the cursor on another title of the list.
    if (chave_inserida_ == 0)
        return 0;
    const rtl::Variant gravado = ValorPagar(
        "SELECT /*PRG #4043*/ SEQUENCIAL_TITULO_PAGAR FROM VELTA_FIN.TITULO_PAGAR"
        " WHERE SEQUENCIAL_TITULO_PAGAR = :chave",
        {{"chave", rtl::Variant(chave_inserida_)}});
    return gravado.IsNullOrEmpty() ? 0 : chave_inserida_;
}
