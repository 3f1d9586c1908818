// Species-change instructions on the instruction screen: the new collection
// species, for a "CO" species the local company and an account of the
// species' bank, the species' interest and fine, and in a goods return the
// return instruction the species calls for.

#include <vector>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "logistics/returns/ContextoDevolucao.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "receivables/instructions/U_Instrucao_Titulo.h"

using namespace velta;
using namespace velta::ui;

namespace {

constexpr const char* kAtencao = ".:: Atenção ::.";

void Aviso(const std::string& texto) {
    MessageBox(texto, kAtencao, MB_OK | MB_ICONWARNING);
}

// Blank or unreadable text counts as 0, which the callers below treat as "no code typed".
double NumeroOuZero(const std::string& texto) {
    return rtl::StrToFloatDef(rtl::Trim(texto), 0);
}

// The accounts of the species' bank of the local company or its branches.
const char* const kContas =
    "SELECT /*PRG# 8010*/ C.NUMERO_CONTA \"Número\", C.NOME \"Descrição\","
    "       B.CODIGO_BANCO \"Banco\", B.NOME \"Nome Banco\", A.CODIGO_AGENCIA \"Agência\","
    "       A.NOME \"Nome Agência\", C.SEQUENCIAL_CONTA_CORRENTE \"Chave\""
    "  FROM VELTA_FIN.CONTA_CORRENTE C"
    "  JOIN VELTA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA"
    "  JOIN VELTA_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO"
    " WHERE B.CODIGO_BANCO = :banco"
    "   AND (C.CODIGO_EMPRESA = :empresa OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA"
    "        FROM VELTA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :empresa))";

}  // namespace

// Whether the typed instruction is a species change is read from its CAMPO_MODIFICACAO, where "I"
// marks one. The answer follows the current text of Edit_Instrucao and is looked up again on each
// call, so nothing has to be kept in step when the text changes.
bool TF_Instrucao_Titulo::AlteracaoEspecie() const {
    const double codigo = NumeroOuZero(Edit_Instrucao.Text());
    // A blank field or a code of 0 or less is answered without a query.
    if (codigo <= 0)
        return false;
    const rtl::Variant campo =
        RetornaValorCampo("VELTA_FIN.INSTRUCAO_COBRANCA", "CAMPO_MODIFICACAO",
                          "CODIGO_INSTRUCAO_COBRANCA", "", rtl::Variant(codigo));
    return !campo.IsNullOrEmpty() && rtl::Trim(campo.AsString()) == "I";
}

// Takes the species part back to its empty state. It leaves pnlMoraMulta alone, so a caller must
// follow with AtualizaMoraMulta, as ConfiguraEspecie does, to hide that panel.
void TF_Instrucao_Titulo::LimpaEspecie() {
    for (Edit* e : {&EdtEmpresaLocal, &EdtContaCorrente, &Edit_Especie})
        e->SetText("");
    for (Label* l : {&lblDescricaoEmpresaLocal, &lblDescricaoContaCorrente, &lblDescricaoBanco,
                     &lblDescricaoAgencia, &lblMoraDiariaValor, &lblMultaValor})
        l->SetCaption("");
    Lb_Especie.SetCaption("");
    // The chosen account is emptied together with its labels; otherwise the account of an earlier
    // species would still be held while the screen shows none.
    contaCorrenteSelecionada.limpaDados();
    pnlContaCorrente.SetVisible(false);
}

// Opens the species fields for a species-change instruction; for another kind it empties and
// disables them and moves on to ComboBox1. Focus goes only to a control that can take it.
void TF_Instrucao_Titulo::ConfiguraEspecie() {
    const bool especie = AlteracaoEspecie();
    Edit_Especie.SetEnabled(especie);
    b_especie.SetEnabled(especie);
    if (especie) {
        if (Edit_Especie.CanFocus())
            Edit_Especie.SetFocus();
    } else {
        LimpaEspecie();
        if (ComboBox1.Enabled() && ComboBox1.CanFocus())
            ComboBox1.SetFocus();
    }
    // This comes after LimpaEspecie: with the species text already blank, the interest and fine
    // panel is hidden. For a species change it shows again when a code is still in the field.
    AtualizaMoraMulta();
}

// Shows the daily interest and fine of the species, but only while the instruction is a species
// change and a species code above 0 is typed. Otherwise the panel is hidden and both values are
// blanked, so old rates can't reappear with it.
void TF_Instrucao_Titulo::AtualizaMoraMulta() {
    const double especie = NumeroOuZero(Edit_Especie.Text());
    const bool mostra = AlteracaoEspecie() && especie > 0;
    pnlMoraMulta.SetVisible(mostra);
    if (!mostra) {
        lblMoraDiariaValor.SetCaption("");
        lblMultaValor.SetCaption("");
        return;
    }
    db::Params p;
    p.CreateParam("especie").SetAsFloat(especie);
    const auto linha = framework::FirstRow(
        "SELECT /*PRG# 8010*/ PERCENTUAL_MORA_DIARIA, MULTA FROM VELTA_FIN.ESPECIE_COBRANCA"
        " WHERE ID_ESPECIE_COBRANCA = :especie",
        p);
    // A species that isn't found, or one with a null rate, shows as zero with two decimals instead
    // of an empty label.
    auto valor = [&](const char* c) {
        const rtl::Variant v = linha ? linha->Field(c) : rtl::Variant::Null();
        return rtl::FormatFloat(",0.00", v.IsNullOrEmpty() ? 0 : v.AsFloat());
    };
    lblMoraDiariaValor.SetCaption(valor("PERCENTUAL_MORA_DIARIA"));
    lblMultaValor.SetCaption(valor("MULTA"));
}

void TF_Instrucao_Titulo::b_especieClick(Component*) {
    Owned<TF_PesquisaGlobal2> p(Create<TF_PesquisaGlobal2>(this));
    const rtl::Variant v = p->Open(
        "SELECT /*PRG# 8010*/ ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\""
        "  FROM VELTA_FIN.ESPECIE_COBRANCA ORDER BY 2",
        1, 2, 1, pgStyle::pgWordSearch);
    // Without a choice the code already typed stays as it was.
    if (v.IsNullOrEmpty())
        return;
    Edit_Especie.SetText(rtl::FloatToStr(v.AsFloat()));
    // The exit handler is called directly so that a picked code goes through the same steps as a
    // typed one: description, rates, account panel and, in a return, the instruction.
    Edit_EspecieExit(&Edit_Especie);
}

// Applies the typed species. A blank code is refused with a warning and Abort, which leaves the
// handler before anything else on the screen changes. An unknown code only clears the description
// and hides the account panel.
void TF_Instrucao_Titulo::Edit_EspecieExit(Component*) {
    const std::string codigo = rtl::Trim(Edit_Especie.Text());
    if (codigo.empty()) {
        Aviso("É necessário selecionar uma Espécie Cobrança!");
        rtl::Abort();
    }
    AtualizaMoraMulta();
    db::Params p;
    p.CreateParam("especie").SetAsString(codigo);
    const auto especie = framework::FirstRow(
        "SELECT /*PRG# 8010*/ DESCRICAO, TIPO, COBRANCA_ELETRONICA FROM VELTA_FIN.ESPECIE_COBRANCA"
        " WHERE ID_ESPECIE_COBRANCA = :especie",
        p);
    // Hidden first and shown again only for a "CO" species, so the panel doesn't stay behind when
    // the user moves from a "CO" species to another.
    pnlContaCorrente.SetVisible(false);
    Lb_Especie.SetCaption(especie ? especie->Field("DESCRICAO").AsString() : "");
    if (especie && rtl::Trim(especie->Field("TIPO").AsString()) == "CO")
        pnlContaCorrente.SetVisible(true);
    // Outside a goods return, or with an unknown species, the instruction typed by the user is
    // kept.
    if (!devolucao || contexto == nullptr || !especie)
        return;
    const rtl::Variant& eletronica = especie->Field("COBRANCA_ELETRONICA");
    // Only the value 1 counts as electronic collection; null is read as no sending.
    const bool envio = !eletronica.IsNullOrEmpty() && eletronica.AsFloat() == 1;
    const int op = contexto->operacaoDevolucao;
    const char* coluna = nullptr;
    // The order of the tests matters: for operation 0 a weight shortage wins over the extent of
    // the return. Operation 0 without shortage, abrangencia 1 and electronic collection gives
    // CODIGO_INSTRUCAO_INTEGRAL; the same return without sending gives
    // INSTRUCAO_INTEGRAL_DEPOSITO. Combinations outside these tests leave coluna null, and the
    // instruction isn't touched.
    if ((op == 0 && contexto->quebraPeso) || op == 6)
        coluna = envio ? "CLASSIFICACAO_COM_ENVIO" : "CLASSIFICACAO_SEM_ENVIO";
    else if ((op == 0 || op == 1) && contexto->abrangencia == 0)
        coluna = envio ? "CODIGO_INSTRUCAO_PARCIAL" : "INSTRUCAO_PARCIAL_DEPOSITO";
    else if ((op == 0 || op == 1) && contexto->abrangencia == 1)
        coluna = envio ? "CODIGO_INSTRUCAO_INTEGRAL" : "INSTRUCAO_INTEGRAL_DEPOSITO";
    else if (op == 8)
        coluna = envio ? "DEVOLUCAO_OUTRA_VENDA_C_ENVIO" : "DEVOLUCAO_OUTRA_VENDA_S_ENVIO";
    // The parameters are read from a query this handler doesn't open; while it is closed or empty
    // the instruction stays as it is.
    if (coluna == nullptr || !Q_Parametros_Financeiro.Active() || Q_Parametros_Financeiro.IsEmpty())
        return;
    const db::Field& f = Q_Parametros_Financeiro.FieldByName(coluna);
    if (f.IsNull())
        return;
    Edit_Instrucao.SetText(rtl::FloatToStr(f.AsFloat()));
    // The instruction's description is looked up here because only its text is set, without
    // calling an exit handler for it.
    const rtl::Variant d =
        RetornaValorCampo("VELTA_FIN.INSTRUCAO_COBRANCA", "DESCRICAO", "CODIGO_INSTRUCAO_COBRANCA",
                          "", rtl::Variant(f.AsFloat()));
    Lb_Instrucao.SetCaption(d.IsNullOrEmpty() ? "" : d.AsString());
}

void TF_Instrucao_Titulo::b_pesquisaEmpresaLocalClick(Component*) {
    if (!b_pesquisaEmpresaLocal.Enabled())
        return;
    Owned<TF_PesquisaGlobal2> p(Create<TF_PesquisaGlobal2>(this));
    const rtl::Variant v = p->Open(
        "SELECT /*PRG# 8010*/ CODIGO_EMPRESA \"Código\", RAZAO_SOCIAL \"Razão Social\""
        "  FROM VELTA_FIS.EMPRESA ORDER BY 1",
        1, 2, 1, pgStyle::pgWordSearch);
    if (v.IsNullOrEmpty())
        return;
    EdtEmpresaLocal.SetText(rtl::FloatToStr(v.AsFloat()));
    EdtEmpresaLocalExit(&EdtEmpresaLocal);
}

// A blank company is accepted in silence. An unknown one gets a warning, loses its name label and
// takes the focus back, while the typed code stays for correction. Only a known company goes on to
// the search.
void TF_Instrucao_Titulo::EdtEmpresaLocalExit(Component*) {
    const std::string codigo = rtl::Trim(EdtEmpresaLocal.Text());
    if (codigo.empty())
        return;
    const rtl::Variant nome =
        RetornaValorCampo("VELTA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "",
                          rtl::Variant(rtl::StrToFloat(codigo)));
    if (nome.IsNullOrEmpty()) {
        Aviso("Empresa Local não cadastrada!");
        lblDescricaoEmpresaLocal.SetCaption("");
        if (EdtEmpresaLocal.CanFocus())
            EdtEmpresaLocal.SetFocus();
        return;
    }
    lblDescricaoEmpresaLocal.SetCaption(nome.AsString());
    B_PesquisarClick(&B_Pesquisar);
}

void TF_Instrucao_Titulo::b_pesquisaContaCorrenteClick(Component*) {
    VerificaConta(true);
}

void TF_Instrucao_Titulo::EdtContaCorrenteExit(Component*) {
    VerificaConta(false);
}

// Settles which account the "CO" species uses and returns true only when one is chosen and shown.
// The species, its bank and the local company must be there first, since they limit the accounts
// on offer. With `pesquisa` the account comes from the search dialog; without it, from the typed
// number.
bool TF_Instrucao_Titulo::VerificaConta(bool pesquisa) {
    const std::string especie = rtl::Trim(Edit_Especie.Text());
    if (especie.empty()) {
        Aviso("Informe a Epécie de Cobrança!");
        if (Edit_Especie.CanFocus())
            Edit_Especie.SetFocus();
        return false;
    }
    db::Params e;
    e.CreateParam("especie").SetAsFloat(rtl::StrToFloat(especie));
    const auto linha = framework::FirstRow(
        "SELECT /*PRG# 8010*/ CODIGO_BANCO FROM VELTA_FIN.ESPECIE_COBRANCA"
        " WHERE ID_ESPECIE_COBRANCA = :especie",
        e);
    if (!linha) {
        Aviso("Espécie de Cobrança não cadastrada!");
        return false;
    }
    if (linha->Field("CODIGO_BANCO").IsNullOrEmpty()) {
        Aviso("Banco não informado na Epécie de Cobrança!");
        return false;
    }
    const std::string local = rtl::Trim(EdtEmpresaLocal.Text());
    if (local.empty()) {
        MessageBox("Informe a Empresa Local!", kAtencao, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    const double banco = linha->Field("CODIGO_BANCO").AsFloat();
    const double empresa = rtl::StrToFloat(local);
    // The search returns column 7 of kContas, the account key "Chave", and not the visible number.
    // Moving the columns of that query means changing this number too.
    auto procura = [&]() -> rtl::Variant {
        Owned<TF_PesquisaGlobal2> p(Create<TF_PesquisaGlobal2>(this));
        db::Params a;
        a.CreateParam("banco").SetAsFloat(banco);
        a.CreateParam("empresa").SetAsFloat(empresa);
        return p->Open(std::string(kContas) + " ORDER BY 3, 1", 7, 1, 1, pgStyle::pgWordSearch, a);
    };
    const std::string numero = rtl::Trim(EdtContaCorrente.Text());
    if (numero.empty() && !pesquisa) {
        Aviso(
            "Conta Corrente não Informada!\rPreenchimento obrigatório para Instruções de "
            "alteração de Espécie de Cobrança.");
        if (EdtContaCorrente.CanFocus())
            EdtContaCorrente.SetFocus();
        return false;
    }
    double chave = 0;
    if (pesquisa && b_pesquisaContaCorrente.Enabled()) {
        const rtl::Variant v = procura();
        chave = v.IsNullOrEmpty() ? 0 : v.AsFloat();
    }
    // When searching, what was typed is ignored: 0 switches the number condition off in the query
    // below, just as a `chave` of 0 switches off the key condition.
    const double typed = pesquisa ? 0 : rtl::StrToFloat(numero);
    db::Query candidatas;
    candidatas.SetDatabaseName("Data_Base");
    // kContas is wrapped in an outer SELECT because Oracle doesn't let a WHERE use the column
    // aliases of its own SELECT. TO_NUMBER makes leading zeros irrelevant: a typed 123 finds an
    // account stored as "00123".
    candidatas.SQL().SetText(std::string("SELECT * FROM (") + kContas +
                             ") WHERE (TO_NUMBER(\"Número\") = :numero OR :numero = 0)"
                             "   AND (\"Chave\" = :chave OR :chave = 0)");
    candidatas.ParamByName("banco").SetAsFloat(banco);
    candidatas.ParamByName("empresa").SetAsFloat(empresa);
    candidatas.ParamByName("numero").SetAsFloat(typed);
    candidatas.ParamByName("chave").SetAsFloat(chave);
    candidatas.Open();
    if (candidatas.IsEmpty()) {
        for (Label* l : {&lblDescricaoContaCorrente, &lblDescricaoBanco, &lblDescricaoAgencia})
            l->SetCaption("");
        Aviso("Conta Corrente não cadastrada ou não pertence ao banco da Espécie de Cobrança!");
        if (EdtContaCorrente.CanFocus())
            EdtContaCorrente.SetFocus();
        return false;
    }
    // A single match is taken without asking. The number is limited by bank and company but not by
    // agency, so several accounts can match; then the user picks one in the dialog.
    if (candidatas.RecordCount() == 1) {
        chave = candidatas.FieldByName("Chave").AsFloat();
    } else {
        const rtl::Variant v = procura();
        chave = v.IsNullOrEmpty() ? 0 : v.AsFloat();
    }
    contaCorrenteSelecionada.carregaDados(chave);
    // A key of 0 means the dialog was closed without a choice, so no account counts as verified.
    if (chave <= 0)
        return false;
    const TContaCorrente& c = contaCorrenteSelecionada;
    lblDescricaoContaCorrente.SetCaption(c.descricaoConta);
    lblDescricaoBanco.SetCaption(rtl::FloatToStr(c.codigoBanco) + " - " + c.nomeBanco);
    lblDescricaoAgencia.SetCaption(c.codigoAgencia + " - " + c.nomeAgencia);
    // The field is rewritten with the loaded account's number, which also fills it after a search
    // and drops leading zeros from a typed one.
    EdtContaCorrente.SetText(rtl::FloatToStr(c.numeroConta));
    return true;
}
