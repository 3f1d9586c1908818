// The header fields of the payable-title detail and its amounts: look-ups
// and checks of company, paying company, species, supplier, bank and
// currency; the date checks; fine, interest and discounts; the value to
// pay today.

#include <cmath>

#include "framework/global/CommercialChecks.h"
#include "framework/global/Lookups.h"
#include "framework/global/Rotinas.h"
#include "framework/global/SqlText.h"
#include "framework/global/Text.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "payables/CalculoTituloPagar.h"
#include "payables/ConsultaPagar.h"
#include "payables/TituloPagarDetalheSql.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::payables;

namespace {

const char* const kPesquisaEmpresa =
    "SELECT /*PRG #4044*/ codigo_empresa \"Código Empresa\", razao_social \"Razão Social\""
    " FROM velta_fis.empresa"
    " WHERE codigo_empresa IN (SELECT codigo_empresa FROM velta.empresas_permitidas)";

std::string UsuarioMaiusculo() {
    return rtl::AnsiUpperCase(rtl::Trim(UsuarioBanco()));
}

std::optional<double> Data(const db::Field* f) {
    if (f == nullptr || f->IsNull())
        return std::nullopt;
    return f->AsDateTime();
}

void Foca(WinControl& c) {
    if (c.CanFocus())
        c.SetFocus();
}

// The company name of `codigo` ("" when not found).
rtl::Variant NomeEmpresa(const rtl::Variant& codigo) {
    const rtl::Variant nome =
        RetornaValorCampo("VELTA_FIS.EMPRESA", "Razao_social", "Codigo_Empresa", "", codigo);
    return nome.IsNull() ? rtl::Variant("") : nome;
}

}  // namespace

// ---- company and paying company

void TF_Titulo_Pagar_Detalhe::b_EmpresaClick(Component*) {
    Foca(DBEdit20);
    if (F_PesquisaGlobal5 == nullptr || MainTable == nullptr)
        return;
    const rtl::Variant v =
        F_PesquisaGlobal5->Open(kPesquisaEmpresa, 1, 2, 1, pgStyle::pgWordSearch, "");
    if (v.IsNullOrEmpty())
        return;
    if (!Editando())
        MainTable->Edit();
    Campo("CODIGO_EMPRESA")->SetValue(v);
    DBEdit20Exit(&DBEdit20);
}

void TF_Titulo_Pagar_Detalhe::DBEdit20Exit(Component*) {
    if (!Editando() || rtl::Trim(DBEdit20.Text()).empty())
        return;
    ValidaEmpresaPermitida(static_cast<int>(rtl::StrToFloat(rtl::Trim(DBEdit20.Text()))), DBEdit20);
    SugereEmpresaLocal();
    Campo("RAZAO_SOCIAL_EMPRESA")->SetValue(NomeEmpresa(Campo("CODIGO_EMPRESA")->Value()));
}

void TF_Titulo_Pagar_Detalhe::B_LocalClick(Component*) {
    Foca(DBEdit13);
    if (F_PesquisaGlobal5 == nullptr || MainTable == nullptr)
        return;
    const rtl::Variant v =
        F_PesquisaGlobal5->Open(kPesquisaEmpresa, 1, 2, 1, pgStyle::pgWordSearch, "");
    if (v.IsNullOrEmpty())
        return;
    if (!Editando())
        MainTable->Edit();
    Campo("CODIGO_EMPRESA_LOCAL")->SetValue(v);
    DBEdit13Exit(&DBEdit13);
}

void TF_Titulo_Pagar_Detalhe::DBEdit13Exit(Component*) {
    if (!Editando() || rtl::Trim(DBEdit13.Text()).empty())
        return;
    ValidaEmpresaPermitida(static_cast<int>(rtl::StrToFloat(rtl::Trim(DBEdit13.Text()))), DBEdit13);
    Campo("RAZAO_SOCIAL_LOCAL")->SetValue(NomeEmpresa(Campo("CODIGO_EMPRESA_LOCAL")->Value()));
}

void TF_Titulo_Pagar_Detalhe::ValidaEmpresaPermitida(int empresa, WinControl& controle) {
    if (LinhaPagar("select * from velta.empresas_permitidas where codigo_empresa = :codigo_empresa",
                   {{"codigo_empresa", rtl::Variant(empresa)}}))
        return;
    Foca(controle);
    throw rtl::Exception("Empresa não permitida!");
}

void TF_Titulo_Pagar_Detalhe::SugereEmpresaLocal() {
    if (Texto("ORIGEM") != "M")
        return;
    const auto local = LinhaPagar(
        "SELECT /*PRG #4044*/ p.codigo_empresa_local, e.razao_social"
        "  FROM velta_fin.parametro_local_cobranca p,"
        "       velta_fis.empresa e"
        " WHERE p.codigo_empresa_local = e.codigo_empresa"
        "   AND p.codigo_empresa = :codigo_empresa"
        "   AND upper(p.usuario) = upper(USER)",
        {{"codigo_empresa", rtl::Variant(static_cast<std::int64_t>(Numero("CODIGO_EMPRESA")))}});
    if (!local) {
        DBEdit13.SetEnabled(true);
        DBEdit13.SetColor(clWindow);
        B_Local.SetEnabled(true);
        return;
    }
    if (MainTable->State() == db::DatasetState::Insert || Numero("CODIGO_EMPRESA_LOCAL") == 0) {
        if (!Editando())
            MainTable->Edit();
        Campo("CODIGO_EMPRESA_LOCAL")->SetValue(local->values.at(0));
        Campo("RAZAO_SOCIAL_LOCAL")->SetValue(local->values.at(1));
    }
    DBEdit13.SetEnabled(false);
    DBEdit13.SetColor(clMenu);
    B_Local.SetEnabled(false);
}

// ---- species

void TF_Titulo_Pagar_Detalhe::B_EspecieClick(Component*) {
    Foca(DBEdit15);
    if (F_PesquisaGlobal == nullptr || MainTable == nullptr)
        return;
    // The user name is bound, not written into the text.
    F_PesquisaGlobal->Query.Close();
    F_PesquisaGlobal->Query.SQL().SetText(
        "SELECT /*PRG #4044*/ e.descricao \"Descrição\", e.Codigo_especie \"Código\""
        "  FROM VELTA_FIN.ESPECIE_TITULO e"
        " WHERE EXISTS (SELECT 1 FROM velta_fin.especie_titulo_usuario eu"
        "                WHERE eu.id_especie_titulo = e.sequencial_especie_titulo"
        "                  AND eu.usuario = :usuario)"
        " ORDER BY e.descricao");
    F_PesquisaGlobal->Query.ParamByName("usuario").SetAsString(UsuarioMaiusculo());
    if (RecebePesquisa("CODIGO_ESPECIE", false))
        DBEdit15Exit(&DBEdit15);
}

void TF_Titulo_Pagar_Detalhe::DBEdit15Exit(Component*) {
    if (MainTable == nullptr || !MainTable->Active())
        return;
    std::string descricao;
    if (Editando() && !rtl::Trim(DBEdit15.Text()).empty())
        descricao = rtl::VarToStr(
            ValorPagar("SELECT /*PRG #4044*/ E.Descricao FROM VELTA_FIN.ESPECIE_TITULO E"
                       " WHERE E.Codigo_Especie = :codigo"
                       "   AND EXISTS (SELECT 1 FROM velta_fin.especie_titulo_usuario eu"
                       "                WHERE eu.id_especie_titulo = e.sequencial_especie_titulo"
                       "                  AND eu.usuario = :usuario)",
                       {{"codigo", Campo("CODIGO_ESPECIE")->Value()},
                        {"usuario", rtl::Variant(UsuarioMaiusculo())}}));
    if (descricao.empty()) {
        MessageBox("Espécie de título não permitida para o usuário! Por favor, verifique!",
                   ".:: Advertência ::.", MB_OK | MB_ICONINFORMATION);
        // Outside editing only the message: nothing of the stored title is
        // cleared.
        if (Editando()) {
            DBEdit15.SetText("");
            Campo("CODIGO_ESPECIE")->Clear();
            Campo("DESCRICAO_ESPECIE_TITULO")->Clear();
        }
        rtl::Abort();
    }
    Campo("DESCRICAO_ESPECIE_TITULO")->SetAsString(descricao);
}

// ---- title number

void TF_Titulo_Pagar_Detalhe::DBEdit1Exit(Component*) {
    if (!Editando())
        return;
    const std::string limpo = LimpaNumeroTitulo(DBEdit1.Text());
    if (limpo != Texto("NUMERO_TITULO"))
        Campo("NUMERO_TITULO")->SetAsString(limpo);
}

// ---- supplier

void TF_Titulo_Pagar_Detalhe::b_FornecedorClick(Component*) {
    Foca(DBEdit2);
    if (F_PesquisaGlobal5 == nullptr || MainTable == nullptr)
        return;
    const rtl::Variant v = F_PesquisaGlobal5->Open(
        "SELECT /*PRG #4044*/ e.razao_social \"Nome\", f.codigo_fornecedor \"Código\","
        " e.cgc \"CNPJ\", e.nome_fantasia \"Nome Fantasia\""
        "  FROM VELTA_MAT.Fornecedor f, velta_ven.v_entidade e"
        " WHERE e.id_entidade = f.id_entidade AND f.situacao = 'A'",
        2, 1, 1, pgStyle::pgWordSearch, "");
    if (v.IsNullOrEmpty())
        return;
    if (!Editando())
        MainTable->Edit();
    Campo("CODIGO_FORNECEDOR")->SetValue(v);
    DBEdit2Exit(&DBEdit2);
}

void TF_Titulo_Pagar_Detalhe::MostraCnpjFornecedor() {
    const db::Field* cgc = Campo("CGC_FORNECEDOR");
    const db::Field* tipo = Campo("TIPO_PESSOA_FORNECEDOR");
    const std::string texto = cgc != nullptr ? cgc->AsString() : std::string();
    const std::string digitos = SomenteNumeros(texto);
    const std::string pessoa = tipo != nullptr ? tipo->AsString() : std::string();
    // By the person type; a supplier without one by the number of digits.
    // Anything else (a foreign tax id) as it is stored.
    const bool cnpj = pessoa == "J" || (pessoa != "F" && digitos.size() == 14);
    const bool cpf = pessoa == "F" || (pessoa != "J" && digitos.size() == 11);
    DBText_CNPJ.SetCaption(digitos.empty() || digitos.size() > 14 ? texto
                           : cnpj                                 ? FormataCNPJ(digitos)
                           : cpf                                  ? FormataCPF(digitos)
                                                                  : texto);
}

void TF_Titulo_Pagar_Detalhe::DBEdit2Exit(Component*) {
    if (!Editando() || rtl::Trim(DBEdit2.Text()).empty())
        return;
    const auto f = LinhaPagar(
        "SELECT /*PRG #4044*/ codigo_fornecedor, razao_social, cgc,"
        " VELTA_MAT.SITUACAO_FORNECEDOR(codigo_fornecedor) situacao, tipo_pessoa, id_entidade"
        "  FROM velta_mat.fornecedor"
        " WHERE codigo_fornecedor = :codigo_fornecedor and situacao = 'A'",
        {{"codigo_fornecedor", Campo("CODIGO_FORNECEDOR")->Value()}});
    if (!f) {
        Campo("RAZAO_SOCIAL_FORNECEDOR")->Clear();
        return;
    }
    Campo("RAZAO_SOCIAL_FORNECEDOR")->SetValue(f->Field("razao_social"));
    Campo("CGC_FORNECEDOR")->SetValue(f->Field("cgc"));
    if (db::Field* tipo = Campo("TIPO_PESSOA_FORNECEDOR"))
        tipo->SetValue(f->Field("tipo_pessoa"));
    MostraCnpjFornecedor();
    const rtl::Variant& entidade = f->Field("id_entidade");
    if (!entidade.IsNullOrEmpty() && EntidadeAtiva(entidade.AsFloat()) == 0) {
        MessageBox(
            "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de "
            "Entidades! ",
            ".:: Advertência ::.", MB_OK | MB_ICONERROR);
        rtl::Abort();
    }
    if (rtl::VarToStr(f->Field("situacao")) == "B") {
        MessageBox("Não é possível realizar esta operação com um fornecedor bloqueado",
                   "Fornecedor bloqueado", MB_OK | MB_ICONWARNING);
        Foca(DBEdit2);
        rtl::Abort();
    }
}

// ---- bank and currency

bool TF_Titulo_Pagar_Detalhe::RecebePesquisa(const char* campo, bool wordSearch) {
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = wordSearch;
    const rtl::Variant v = F_PesquisaGlobal->Open();
    if (v.IsNullOrEmpty())
        return false;
    if (!Editando())
        MainTable->Edit();
    Campo(campo)->SetValue(v);
    return true;
}

void TF_Titulo_Pagar_Detalhe::b_BancoClick(Component*) {
    Foca(DBEdit10);
    if (F_PesquisaGlobal == nullptr || MainTable == nullptr)
        return;
    F_PesquisaGlobal->Query.Close();
    F_PesquisaGlobal->Query.SQL().SetText(
        "SELECT /*PRG #4044*/ Nome \"Banco\", Codigo_Banco \"Código\" FROM VELTA_FIN.Banco"
        " WHERE nome like :wordsearch");
    if (RecebePesquisa("CODIGO_BANCO", true))
        DBEdit10Exit(&DBEdit10);
}

void TF_Titulo_Pagar_Detalhe::DBEdit10Exit(Component*) {
    if (!Editando() || rtl::Trim(DBEdit10.Text()).empty())
        return;
    const rtl::Variant nome = RetornaValorCampo("VELTA_FIN.Banco", "Nome", "Codigo_Banco", "",
                                                Campo("CODIGO_BANCO")->Value());
    Campo("NOME_BANCO")->SetValue(nome.IsNull() ? rtl::Variant("") : nome);
}

void TF_Titulo_Pagar_Detalhe::b_indiceClick(Component*) {
    Foca(DBEdit4);
    if (F_PesquisaGlobal == nullptr || MainTable == nullptr)
        return;
    F_PesquisaGlobal->Query.Close();
    F_PesquisaGlobal->Query.SQL().SetText(
        "SELECT /*PRG #4044*/ descricao \"Descricao\", codigo_indice \"Código\""
        " FROM VELTA_FIN.Indice");
    if (RecebePesquisa("CODIGO_INDICE", false))
        DBEdit4Exit(&DBEdit4);
}

void TF_Titulo_Pagar_Detalhe::DBEdit4Exit(Component*) {
    if (MainTable == nullptr || !MainTable->Active())
        return;
    if (Editando()) {
        if (!rtl::Trim(DBEdit4.Text()).empty()) {
            Campo("DESCRICAO_INDICE")
                ->SetValue(RetornaValorCampo("VELTA_FIN.indice", "Descricao", "Codigo_indice", "",
                                             Campo("CODIGO_INDICE")->Value()));
        } else {
            MessageBox("Moeda Inválida", ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
            Foca(DBEdit4);
        }
        const std::string formato = Campo("VALOR")->DisplayFormat();
        for (const char* c : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO"})
            Campo(c)->SetDisplayFormat(formato);
    }
    const double nacional = NumeroDe(ValorConfiguracao("MOEDA_NACIONAL"), -1);
    const double estrangeira = NumeroDe(ValorConfiguracao("MOEDA_ESTRANGEIRA1"), -1);
    const bool temIndice = !rtl::Trim(Texto("CODIGO_INDICE")).empty();
    const double indice = Numero("CODIGO_INDICE");
    const bool cotacao = temIndice && indice != nacional && indice != estrangeira;
    if (cotacao && Editando())
        Campo("COTACAO_DIA")
            ->SetValue(ValorPagar("SELECT /*PRG #4044*/ trunc(sysdate) || ' - ' ||"
                                  " TO_CHAR(velta_fin.valor_indice(:codigo_indice,TRUNC(SYSDATE)),"
                                  "'FM9990D000') Cotacao_Dia From dual",
                                  {{"codigo_indice", Campo("CODIGO_INDICE")->Value()}}));
    Label45.SetVisible(cotacao);
    DBText28.SetVisible(cotacao);
    AtualizaFechamentoCambio();
    if (indice != nacional) {
        AjustaPaineisMoeda(true);
        lbMoedaEstrangeira.SetCaption(CifraMoeda(indice));
    } else {
        AjustaPaineisMoeda(false);
    }
}

// ---- dates

void TF_Titulo_Pagar_Detalhe::DBDateEdit2Exit(Component*) {
    if (!DBDateEdit3.CanFocus() || Campo("DATA_VENCIMENTO") == nullptr ||
        !Campo("DATA_VENCIMENTO")->IsNull())
        return;
    DBDateEdit3.SetText(DBDateEdit2.Text());
    if (rtl::Trim(DBDateEdit3.Text()).empty() || DBDateEdit3.Date() == 0)
        return;
    if (!Editando())
        MainTable->Edit();
    Campo("DATA_VENCIMENTO")->SetAsDateTime(DBDateEdit2.Date());
}

void TF_Titulo_Pagar_Detalhe::DBDateEdit3Exit(Component*) {
    if (Campo("DATA_VENCIMENTO") == nullptr)
        return;
    if (Campo("DATA_VENCIMENTO")->IsNull()) {
        MessageBox("Atenção! Informe a data de vencimento! ", ".:: Informação ::.",
                   MB_OK | MB_ICONINFORMATION);
        Foca(DBDateEdit3);
        rtl::Abort();
    }
    if (!rtl::Trim(DBDateEdit4.Text()).empty() && DBDateEdit4.Date() != 0 &&
        std::floor(Campo("DATA_VENCIMENTO")->AsDateTime()) < std::floor(DBDateEdit4.Date())) {
        MessageBox(
            "ATENÇÃO: A Data Limite para o Desconto não pode ser maior que a Data de Vencimento "
            "do Título!",
            ".:: Informação ::.", MB_OK | MB_ICONINFORMATION);
        if (Editando())
            Campo("DATA_DESCONTO")->Clear();
        DBDateEdit4.SetText("");
        Foca(DBDateEdit4);
    }
}

void TF_Titulo_Pagar_Detalhe::DBEdit8Exit(Component*) {
    const auto vencimento = Data(Campo("DATA_VENCIMENTO"));
    const auto desconto = Data(Campo("DATA_DESCONTO"));
    if (vencimento && desconto && std::floor(*vencimento) < std::floor(*desconto)) {
        MessageBox(
            "ATENÇÃO: A Data Limite para o Desconto não pode ser maior que a Data de Vencimento "
            "do Título!",
            ".:: Informação ::.", MB_OK | MB_ICONINFORMATION);
        if (Editando())
            Campo("DATA_DESCONTO")->Clear();
        DBDateEdit4.SetText("");
        Foca(DBDateEdit4);
    }
    Calcula_Valor_Liquido();
}

// ---- fine, interest, discounts

namespace {

// The stored number as the exact amount it holds.
rtl::Currency Dinheiro(double numero) {
    return rtl::Currency::FromDouble(numero);
}

// `percentual` % of `valor`, exact, rounded to the cent.
double PercentualDoValor(rtl::Currency percentual, rtl::Currency valor) {
    return payables::ArredondaValor(2, valor.MulDiv(percentual, rtl::Currency::FromCents(10000)))
        .ToDouble();
}

}  // namespace

void TF_Titulo_Pagar_Detalhe::dbMultaPercExit(Component*) {
    if (Editando() && Numero("JUROS_MULTA") > 0)
        Campo("MULTA")->SetAsFloat(
            PercentualDoValor(Dinheiro(Numero("JUROS_MULTA")), Dinheiro(Numero("VALOR"))));
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::dbMoraPercExit(Component*) {
    if (!Editando())
        return;
    if (Numero("JUROS_MORA") > 0)
        Campo("MORA_DIARIA")
            ->SetAsFloat(
                PercentualDoValor(Dinheiro(Numero("JUROS_MORA")), Dinheiro(Numero("VALOR"))));
    if (Numero("MORA_DIARIA") != 0 && Numero("VALOR_JUROS") != 0)
        Campo("VALOR_JUROS")->SetAsFloat(0);
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit9Exit(Component*) {
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit12Exit(Component*) {
    if (!Editando())
        return;
    // Either a daily interest or a fixed interest amount: the last one wins.
    if (Numero("VALOR_JUROS") != 0 && Numero("MORA_DIARIA") != 0) {
        Campo("MORA_DIARIA")->SetAsFloat(0);
        Campo("JUROS_MORA")->SetAsFloat(0);
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit16Exit(Component*) {
    if (!Editando())
        return;
    if (Numero("DESCONTO_DIARIO") > 0 && Numero("DESCONTO") > 0) {
        Campo("DESCONTO")->SetAsFloat(0);
        Campo("DATA_DESCONTO")->Clear();
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::AdrockDBCalcEdit4Exit(Component*) {
    if (!Editando())
        return;
    if (Numero("DESCONTO") != 0) {
        DBDateEdit4.SetEnabled(true);
        DBComboBox1.SetEnabled(true);
        DBComboBox1.SetColor(clWindow);
        Foca(DBComboBox1);
        if (Numero("DESCONTO_DIARIO") != 0)
            Campo("DESCONTO_DIARIO")->SetAsFloat(0);
    } else {
        Campo("DATA_DESCONTO")->Clear();
        DBDateEdit4.SetEnabled(false);
        DBComboBox1.SetEnabled(false);
        DBComboBox1.SetColor(clMenu);
        Foca(DBEdit16);
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBComboBox1Exit(Component*) {
    if (!Editando())
        return;
    if (Numero("DESCONTO") != 0) {
        DBDateEdit4.SetEnabled(true);
        Foca(DBDateEdit4);
        if (Numero("DESCONTO_DIARIO") != 0)
            Campo("DESCONTO_DIARIO")->SetAsFloat(0);
    } else {
        Campo("DATA_DESCONTO")->Clear();
        DBDateEdit4.SetEnabled(false);
        Foca(DBEdit16);
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::dbEdtTaxaBoletoExit(Component*) {
    if (Editando() && Numero("TAXA_BOLETO") != 0)
        Calcula_Valor_Liquido();
}

// ---- value

void TF_Titulo_Pagar_Detalhe::DBEdit7Exit(Component* Sender) {
    if (MainTable == nullptr || !MainTable->Active())
        return;
    // The cost lines follow the value in their own dialog, which this
    // library does not hold yet.
    dbMultaPercExit(Sender);
    dbMoraPercExit(Sender);
    if (MainTable->State() != db::DatasetState::Insert)
        return;
    Q_Cotacao.Close();
    Q_Cotacao.Open();
    const double r = ValorIndiceHoje(Numero("CODIGO_INDICE"));
    // The value as stored; converted by the day's rate where the index asks.
    const rtl::Currency valor = Dinheiro(Numero("VALOR"));
    const double lido = valor.ToDouble();
    const auto poe = [this](const char* c, double v) {
        if (db::Field* f = Campo(c))
            f->SetAsFloat(ArredondaValor(2, v));
    };
    if (Numero("CODIGO_INDICE") == 1) {
        poe("VALOR_TOTAL", lido * r);
        poe("VALOR_TITULO", valor.ToDouble());
    } else {
        poe("VALOR_TOTAL", valor.ToDouble());
        poe("VALOR_TITULO", lido * r);
    }
    poe("VALOR_ATUALIZADO", lido * r);
    poe("VALOR_ABERTO", valor.ToDouble());
    if (db::Field* f = Campo("VALOR_CAMBIO"))
        f->SetValue(Q_Cotacao.FieldByName("VALOR_CAMBIO").Value());
    if (db::Field* f = Campo("COTACAO_HOJE"))
        f->SetValue(Q_Cotacao.FieldByName("COTACAO_HOJE").Value());
}

void TF_Titulo_Pagar_Detalhe::Calcula_Valor_Liquido() {
    if (MainTable == nullptr || !MainTable->Active())
        return;
    Q_ValorAtualizado.Close();
    Q_ValorAtualizado.ParamByName("sequencial_titulo_pagar").SetValue(Chave());
    Q_ValorAtualizado.Open();
    if (!Editando())
        return;
    Campo("VALOR_ATUALIZADO")
        ->SetAsFloat(Q_ValorAtualizado.IsEmpty()
                         ? 0
                         : NumeroDe(Q_ValorAtualizado.FieldByName("VALOR_ATUALIZADO").Value()));
    Campo("VALOR_LIQUIDO")->SetAsFloat(CalculaValorLiquidoTitulo().ToDouble());
}

rtl::Currency TF_Titulo_Pagar_Detalhe::CalculaValorLiquidoTitulo() {
    // The record's numbers read as the exact amounts they hold.
    const auto dinheiro = [this](const char* c) { return rtl::Currency::FromDouble(Numero(c)); };
    DadosValorLiquido d;
    d.liquidado = Campo("DATA_BAIXA") != nullptr && !Campo("DATA_BAIXA")->IsNull();
    d.valor = dinheiro("VALOR");
    d.abatimento = dinheiro("ABATIMENTO");
    d.vencimentoOriginal = Data(Campo("DATA_VENCIMENTO_ORIGINAL"));
    d.multa = dinheiro("MULTA");
    d.moraDiaria = dinheiro("MORA_DIARIA");
    d.valorJuros = dinheiro("VALOR_JUROS");
    d.dataDesconto = Data(Campo("DATA_DESCONTO"));
    d.desconto = dinheiro("DESCONTO");
    d.tipoDesconto = Texto("DESC_TIPO_DESCONTO");
    d.descontoDiario = dinheiro("DESCONTO_DIARIO");
    d.taxaBoleto = dinheiro("TAXA_BOLETO");
    return ValorLiquidoTitulo(d, rtl::Now());
}

rtl::Currency TF_Titulo_Pagar_Detalhe::ValorBaixadoSemModalidade() {
    Q_Baixa.Close();
    Q_Baixa.SQL().SetText(sql_baixa.empty() ? SqlBaixa() : sql_baixa);
    SubstituiTextoSQL(Q_Baixa, "/*FILTRO*/",
                      "AND pagamento_titulo.id_titulo_pagar_modalidade is null");
    Q_Baixa.ParamByName("sequencial").SetValue(Chave());
    Q_Baixa.ParamByName("HOJE").SetAsDateTime(std::floor(DataHoraServidor()));
    Q_Baixa.Open();
    if (Q_Baixa.IsEmpty())
        return {};
    const db::Bookmark marca = Q_Baixa.GetBookmark();
    Q_Baixa.DisableControls();
    rtl::Currency soma;
    for (Q_Baixa.First(); !Q_Baixa.Eof(); Q_Baixa.Next()) {
        const rtl::Currency bruto =
            rtl::Currency::FromDouble(NumeroDe(Q_Baixa.FieldByName("VALOR_BRUTO").Value()));
        if (NumeroDe(Q_Baixa.FieldByName("ESTORNO").Value()) != 0)
            soma -= bruto;
        else
            soma += bruto;
    }
    Q_Baixa.GotoBookmark(marca);
    Q_Baixa.EnableControls();
    return soma;
}

void TF_Titulo_Pagar_Detalhe::AtualizaFechamentoCambio() {
    bool visivel = false;
    try {
        const auto cfg = LinhaPagar("SELECT /*PRG #4044*/ moeda_nacional FROM velta.config_velta");
        if (!cfg)
            return;
        visivel = MainTable != nullptr && MainTable->Active() &&
                  Numero("CODIGO_INDICE") != NumeroDe(cfg->values.at(0), -1);
    } catch (const rtl::Exception&) {
        visivel = false;
    }
    pnlFechamentoCambio.SetVisible(visivel);
    if (visivel || MainTable == nullptr || !MainTable->Active() || MainTable->IsEmpty())
        return;
    const bool temFechamento =
        !Campo("DATA_FECHAMENTO_CAMBIO")->IsNull() || Numero("VALOR_FECHAMENTO_CAMBIO") != 0;
    if (!temFechamento && !Editando())
        return;
    if (!Editando())
        MainTable->Edit();
    Campo("DATA_FECHAMENTO_CAMBIO")->Clear();
    Campo("VALOR_FECHAMENTO_CAMBIO")->SetAsFloat(0);
}

double TF_Titulo_Pagar_Detalhe::ValorIndiceHoje(double indice) {
    const auto linha =
        LinhaPagar("SELECT VELTA_FIN.VALOR_INDICE(:INDICE, :DATA) FROM DUAL",
                   {{"INDICE", rtl::Variant(indice)},
                    {"DATA", rtl::Variant::FromDateTime(std::floor(DataHoraServidor()))}});
    if (!linha)
        return 1;
    return NumeroDe(linha->values.at(0), 1);
}

std::string TF_Titulo_Pagar_Detalhe::CifraMoeda(double indice) {
    return rtl::VarToStr(
        ValorPagar("SELECT CIFRA FROM VELTA_FIN.INDICE"
                   " WHERE CODIGO_INDICE = :CODIGO_MOEDA",
                   {{"CODIGO_MOEDA", rtl::Variant(indice)}}));
}

double TF_Titulo_Pagar_Detalhe::ArredondaValor(int casas, double valor) {
    return payables::ArredondaValor(casas, valor);
}
