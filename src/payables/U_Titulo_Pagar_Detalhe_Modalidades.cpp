// The detail's tab "Modalidade Pagamento": the title's payment-modality
// rows, their add, change and delete through the modality dialog, and the
// dataset events that fill a new row and check a row before it is stored.

#include <cmath>

#include "framework/global/CheckDigits.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "payables/ConsultaPagar.h"
#include "payables/ModalidadePagarSql.h"
#include "payables/RegrasModalidadePagar.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::payables;

namespace {

constexpr const char* kAvisoModalidade = ".:: Advertência ::.";
constexpr const char* kErroModalidade = ".:: Erro ::.";

bool LinhaEmEdicao(const db::Dataset& d) {
    return d.State() == db::DatasetState::Edit || d.State() == db::DatasetState::Insert;
}

std::string TextoDe(db::Dataset& d, const char* campo) {
    return d.FieldByName(campo).AsString();
}

void Recusa(const std::string& texto, bool erro) {
    MessageBox(texto, erro ? kErroModalidade : kAvisoModalidade,
               MB_OK | (erro ? MB_ICONERROR : MB_ICONWARNING));
    rtl::Abort();
}

// A slip of modality 11 needs its barcode and both dates.
void ConfereBoletoCnab(db::Dataset& d) {
    if (rtl::Trim(TextoDe(d, "CODIGO_BARRA_BOLETO")).empty())
        Recusa("Atenção! É obrigatório o preenchimento do código de barras. Por favor verique.",
               true);
    for (auto [campo, texto] :
         {std::pair{"DATA_VENCIMENTO_BOLETO",
                    "Atenção! É obrigatório o preenchimento da data vencimento Por favor verique."},
          std::pair{"DATA_PAGAMENTO_BOLETO",
                    "Atenção! É obrigatório o preenchimento da data pagamento Por favor verique."}})
        if (d.FieldByName(campo).IsNull() || d.FieldByName(campo).AsFloat() == 0)
            Recusa(texto, true);
}

// The check digit of an agency or account of at most 7 digits.
bool SoDigitos(const std::string& texto) {
    if (texto.empty() || texto.size() > 7)
        return false;
    for (char c : texto)
        if (c < '0' || c > '9')
            return false;
    return true;
}

}  // namespace

void TF_Titulo_Pagar_Detalhe::ConfiguraModalidades() {
    Upd_Titulo_Modalidade.ModifySQL().SetText(SqlAlteraModalidade());
    Upd_Titulo_Modalidade.InsertSQL().SetText(SqlInsereModalidade());
    Upd_Titulo_Modalidade.DeleteSQL().SetText(SqlExcluiModalidade());
    Q_Titulo_Modalidade.SetUpdateObject(&Upd_Titulo_Modalidade);
    Q_Titulo_Modalidade.SetCachedUpdates(true);
    Q_Titulo_Modalidade.AfterOpen = [this](db::Dataset& d) { Q_Titulo_ModalidadeAfterOpen(d); };
    Q_Titulo_Modalidade.AfterInsert = [this](db::Dataset& d) { Q_Titulo_ModalidadeAfterInsert(d); };
    Q_Titulo_Modalidade.BeforePost = [this](db::Dataset& d) { Q_Titulo_ModalidadeBeforePost(d); };
    SpeedButton1.OnClick = Bind(this, &TF_Titulo_Pagar_Detalhe::SpeedButton1Click);
    SpeedButton2.OnClick = Bind(this, &TF_Titulo_Pagar_Detalhe::SpeedButton2Click);
    SpeedButton3.OnClick = Bind(this, &TF_Titulo_Pagar_Detalhe::SpeedButton3Click);
    DBGrid3.OnDblClick = [this](Component*) {
        if (SpeedButton2.Enabled())
            SpeedButton2Click(&SpeedButton2);
    };
    F_Titulo_Pagar_Detalhe_Modalidade = velta::ui::Create<TF_Titulo_Pagar_Detalhe_Modalidade>(this);
}

void TF_Titulo_Pagar_Detalhe::ReabreModalidades(bool linhas) {
    if (linhas)
        ReabreComChave(Q_Titulo_Modalidade, "SEQUENCIAL_TITULO_PAGAR");
    ReabreComChave(Q_Total_Modalidade, "sequencial_titulo_pagar");
}

void TF_Titulo_Pagar_Detalhe::SpeedButton1Click(Component*) {
    if (!SpeedButton1.Enabled() || MainTable == nullptr ||
        F_Titulo_Pagar_Detalhe_Modalidade == nullptr)
        return;
    if (Editando()) {
        if (ModoDevolucao()) {
            Gravar(*MainTable);
            Q_Titulo_Modalidade.Insert();
            F_Titulo_Pagar_Detalhe_Modalidade->ShowModal();
        } else {
            Grava();
            if (!Editando())
                MainTable->Edit();
            F_Titulo_Pagar_Detalhe_Modalidade->NovoRegistro(Q_Titulo_Modalidade);
        }
    }
    if (!v_nota_entrada_fechado)
        ReabreModalidades(true);
}

void TF_Titulo_Pagar_Detalhe::SpeedButton2Click(Component*) {
    if (MainTable == nullptr || F_Titulo_Pagar_Detalhe_Modalidade == nullptr ||
        !Q_Titulo_Modalidade.Active() || Q_Titulo_Modalidade.IsEmpty())
        return;
    if (MainTable->State() == db::DatasetState::Insert) {
        if (ModoDevolucao())
            Gravar(*MainTable);
        else
            Grava();
        if (!Editando())
            MainTable->Edit();
    }
    if (ModoDevolucao()) {
        if (!LinhaEmEdicao(Q_Titulo_Modalidade))
            Q_Titulo_Modalidade.Edit();
        F_Titulo_Pagar_Detalhe_Modalidade->ShowModal();
    } else {
        F_Titulo_Pagar_Detalhe_Modalidade->AlteraRegistro(Q_Titulo_Modalidade);
    }
    ReabreModalidades(true);
}

void TF_Titulo_Pagar_Detalhe::SpeedButton3Click(Component*) {
    if (!SpeedButton3.Enabled() || F_Titulo_Pagar_Detalhe_Modalidade == nullptr ||
        !Q_Titulo_Modalidade.Active() || Q_Titulo_Modalidade.IsEmpty())
        return;
    if (ModoDevolucao()) {
        Q_Titulo_Modalidade.Delete();
    } else {
        F_Titulo_Pagar_Detalhe_Modalidade->ExcluiRegistro(Q_Titulo_Modalidade);
        ReabreComChave(Q_Titulo_Modalidade, "SEQUENCIAL_TITULO_PAGAR");
    }
    ReabreModalidades(false);
}

void TF_Titulo_Pagar_Detalhe::Q_Titulo_ModalidadeAfterOpen(db::Dataset& d) {
    // 1.
    for (const char* c : {"VALOR", "VALOR_DOCUMENTO", "VALOR_RECEITA_BRUTA_ACUMULADA",
                          "VALOR_HONORARIO", "VALOR_OUTRAS_ENTIDADES"})
        d.FieldByName(c).SetDisplayFormat("##,###,##0.00");
    if (MainTable == nullptr || !MainTable->Active() || MainTable->IsEmpty())
        return;
    // 2.
    const rtl::Currency aberto = CalculaValorLiquidoTitulo() - ValorBaixadoSemModalidade();
    AbreHistorico();
    // 3.
    rtl::Currency lancado, rejeitado;
    if (!d.IsEmpty()) {
        lancado = rtl::Currency::FromDouble(NumeroDe(d.FieldByName("VALOR_TOTAL_LANCADO").Value()));
        rejeitado =
            rtl::Currency::FromDouble(NumeroDe(d.FieldByName("VALOR_TOTAL_REJEITADO").Value()));
    }
    const rtl::Currency falta = aberto - (lancado - rejeitado);
    if (!v_nota_entrada_fechado)
        SpeedButton1.SetEnabled(falta > rtl::Currency());
    // 4. When the tab is open, and only for a title the user may change,
    // and only when the amount moves.
    if (PageControl1.ActivePage() == &TabSheet4 && Campo("DATA_BAIXA") != nullptr &&
        Campo("DATA_BAIXA")->IsNull() && Editando() && !NO_Update && !v_nota_entrada_fechado &&
        Campo("VALOR_CARTEIRA") != nullptr) {
        std::optional<rtl::Currency> carteira;
        if (d.IsEmpty())
            carteira = aberto;
        else if (aberto > rtl::Currency())
            carteira = falta;
        if (carteira && *carteira < rtl::Currency())
            carteira = rtl::Currency();
        const db::Field* atual = Campo("VALOR_CARTEIRA");
        if (carteira &&
            (atual->IsNull() || rtl::Currency::FromDouble(atual->AsFloat()) != *carteira)) {
            Campo("VALOR_CARTEIRA")->SetAsFloat(carteira->ToDouble());
            Calcula_Valor_Liquido();
            if (MainTable->State() != db::DatasetState::Insert) {
                if (ModoDevolucao())
                    Gravar(*MainTable);
                else
                    Grava();
                if (!Editando())
                    MainTable->Edit();
            }
        }
    }
    // 5.
    edtFavorecido.SetEnabled(d.IsEmpty());
    btnFavorecido.SetEnabled(d.IsEmpty());
}

void TF_Titulo_Pagar_Detalhe::Q_Titulo_ModalidadeAfterInsert(db::Dataset& d) {
    d.FieldByName("ID_TITULO_PAGAR_MODALIDADE")
        .SetAsFloat(ProximoValorSequencia("VELTA_FIN.SQ_TITULO_PAGAR_MODALIDADE"));
    d.FieldByName("SEQUENCIAL_TITULO_PAGAR").SetValue(Chave());
    d.FieldByName("MODALIDADE_PAGAMENTO").SetAsString("01");
    d.FieldByName("DESCRICAO_MODALIDADE").SetAsString("Crédito Conta Corrente");
    for (const char* c : {"VALOR_RECEITA_BRUTA_ACUMULADA", "VALOR_OUTRAS_ENTIDADES"})
        d.FieldByName(c).SetAsFloat(0);
    d.FieldByName("PAGAMENTO_FGTS").SetAsString("0");
    d.FieldByName("CODIGO_INDICE").SetAsFloat(1);
    d.FieldByName("VALOR").SetAsFloat(
        ValorPropostoModalidade(rtl::Currency::FromDouble(Numero("VALOR_ATUALIZADO")),
                                TotalModalidades(framework::DataBase(), NumeroDe(Chave())))
            .ToDouble());
    const rtl::Variant tipo = ValorPagar(
        "SELECT /*PRG #4044*/ TIPO_CONTA FROM VELTA_MAT.FORNECEDOR WHERE"
        " CODIGO_FORNECEDOR = :fornecedor",
        {{"fornecedor", Campo("CODIGO_FORNECEDOR") != nullptr ? Campo("CODIGO_FORNECEDOR")->Value()
                                                              : rtl::Variant::Null()}});
    d.FieldByName("TIPO_CONTA").SetAsString(rtl::VarToStr(tipo) == "2" ? "2" : "1");
}

void TF_Titulo_Pagar_Detalhe::Q_Titulo_ModalidadeBeforePost(db::Dataset& d) {
    // The slip's field grid, as corrected, into the row.
    if (F_Titulo_Pagar_Detalhe_Modalidade != nullptr)
        F_Titulo_Pagar_Detalhe_Modalidade->SetaValorCampoBoleto(true);
    LinhaModalidade linha;
    linha.bancoModalidade = NumeroDe(d.FieldByName("CODIGO_BANCO_MODALIDADE").Value());
    linha.modalidade = TextoDe(d, "MODALIDADE_PAGAMENTO");
    linha.tipoChave = TextoDe(d, "TIPO_CHAVE");
    linha.chavePix = TextoDe(d, "CHAVE_PIX");
    linha.tipoConta = TextoDe(d, "TIPO_CONTA");
    linha.finalidadeDoc = TextoDe(d, "FINALIDADE_DOC");
    linha.pixQrCode = TextoDe(d, "PIX_QRCODE");
    linha.razaoSocialFavorecido = TextoDe(d, "RAZAO_SOCIAL_FAVORECIDO");
    linha.tipoPessoaFavorecido = TextoDe(d, "TIPO_PESSOA_FAVORECIDO");
    linha.cnpjCpfFavorecido = TextoDe(d, "CNPJ_CPF_FAVORECIDO");
    linha.bancoFornecedor = NumeroDe(d.FieldByName("CODIGO_BANCO_FORNECEDOR").Value());
    linha.valorDocumento = rtl::CurrencyOf(d.FieldByName("VALOR_DOCUMENTO").Value());

    ContextoModalidade contexto;
    contexto.validarCnpjCpf = NumeroDe(ValorConfiguracao("validar_cnpj_cpf")) == 1;
    const TotaisModalidade totais = TotalModalidades(framework::DataBase(), NumeroDe(Chave()));
    rtl::Currency novo =
        totais.valorTotal - totais.valorBaixado + rtl::CurrencyOf(d.FieldByName("VALOR").Value());
    if (d.State() == db::DatasetState::Edit)
        novo -= rtl::CurrencyOf(d.FieldByName("VALOR").OldValue());
    contexto.novoTotal = novo;
    contexto.valorLiquido = rtl::Currency::FromDouble(Numero("VALOR_LIQUIDO"));
    contexto.valor = rtl::Currency::FromDouble(Numero("VALOR"));
    contexto.valorAberto = rtl::Currency::FromDouble(Numero("VALOR_ABERTO"));
    contexto.valorAtualizado = rtl::Currency::FromDouble(Numero("VALOR_ATUALIZADO"));
    if (const auto recusa = ConfereModalidade(linha, contexto))
        Recusa(recusa->texto, recusa->erro);
    if (linha.tipoConta != TextoDe(d, "TIPO_CONTA"))
        d.FieldByName("TIPO_CONTA").SetAsString(linha.tipoConta);

    const int banco = static_cast<int>(linha.bancoModalidade);
    const std::string& modalidade = linha.modalidade;
    // A Bradesco account of a third-party slip takes its check digits;
    // only plain numbers of at most 7 digits have one. A slip is paid by
    // its code: a supplier without agency or account has no digit to take.
    if (linha.bancoFornecedor == 237 && modalidade == "31") {
        const std::string agencia = rtl::Trim(TextoDe(d, "CODIGO_AGENCIA_FORNECEDOR"));
        const std::string conta = rtl::Trim(TextoDe(d, "CONTA_CORRENTE_FORNECEDOR"));
        for (const std::string& numero : {conta, agencia})
            if (!numero.empty() && !SoDigitos(numero))
                Recusa("Atenção! A Conta Corrente informada(" + numero +
                           ") possui caracteres especiais. Verifique o cadastro de Entidades!",
                       false);
        if (!agencia.empty())
            d.FieldByName("DIGITO_AGENCIA_FORNECEDOR").SetAsString(DigitoAgenciaConta(agencia));
        if (!conta.empty())
            d.FieldByName("DIGITO_CONTA_FORNECEDOR").SetAsString(DigitoAgenciaConta(conta));
    }
    if (banco == 33 && modalidade != "11" && modalidade != "30" && modalidade != "31")
        d.FieldByName("CODIGO_BARRA_BOLETO").Clear();
    const std::string leiaute = F_Titulo_Pagar_Detalhe_Modalidade != nullptr
                                    ? rtl::Trim(F_Titulo_Pagar_Detalhe_Modalidade->leiaute_pagfor)
                                    : rtl::Trim(TextoDe(d, "LEIAUTE_PAGFOR"));
    if ((banco == 237 && leiaute == "CNAB 240") || banco == 756) {
        if (banco == 756 && contexto.validarCnpjCpf &&
            !(rtl::Trim(linha.razaoSocialFavorecido).empty() &&
              rtl::Trim(linha.cnpjCpfFavorecido).empty()) &&
            !DocumentoFavorecidoValido(linha.tipoPessoaFavorecido, linha.cnpjCpfFavorecido))
            Recusa(linha.tipoPessoaFavorecido == "J" ? "CNPJ do Favorecido inválido !"
                                                     : "CPF do Favorecido inválido !",
                   true);
        if (rtl::Trim(TextoDe(d, "CODIGO_BANCO")).empty())
            d.FieldByName("CODIGO_BANCO").SetAsFloat(linha.bancoModalidade);
        if (modalidade == "11")
            ConfereBoletoCnab(d);
        if (banco == 756 && modalidade != "16")
            for (const char* c : {"NUMERO_REFERENCIA_TRIBUTO", "CODIGO_PARAMETRO_PAG_INSS",
                                  "DESCRICAO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"})
                d.FieldByName(c).Clear();
    }
}
