/*
 * Runs the dialog that edits one line of an invoice item's cost distribution: its amount, account,
 * asset, cost object, fuel data and service orders. The constructor builds the screen and binds
 * the handlers, FormShow loads the line and decides which groups appear and which fields are
 * locked, and the exit handlers check each code and show its description. The search buttons and
 * F3 put the chosen code in its field and then call the same exit handler, so searched and typed
 * codes pass the same checks. Saving copies the screen back into the line and hands it over with
 * its context; a refusal keeps the dialog open.
 */
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "platform/db/Params.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

// Blank text and text that is not a number give the same empty result, so callers treat a mistyped
// code as one not filled in.
std::optional<double> Numero(const Edit& e) {
    double v = 0;
    const std::string t = rtl::Trim(e.Text());
    if (t.empty() || !rtl::TryStrToFloat(t, v))
        return std::nullopt;
    return v;
}

// Counterpart of Numero for loading fields: an absent value becomes empty text and not "0", so it
// reads back as absent.
std::string Texto(const std::optional<double>& v) {
    return v ? rtl::FloatToStr(*v) : std::string();
}

// A code typed as text (an asset code: 'SC-01'); none when empty.
std::optional<std::string> Codigo(const Edit& e) {
    const std::string t = rtl::Trim(e.Text());
    return t.empty() ? std::nullopt : std::optional<std::string>(t);
}

void Campo(Edit& e, bool habilitado) {
    e.SetEnabled(habilitado);
    e.SetColor(habilitado ? clWindow : clMenu);
}

// Without a code no lookup is made. A code that is not found, or has no description, also gives
// empty text, so a caption never keeps the text of an earlier code.
std::string Descricao(const char* tabela, const char* chave, const std::optional<double>& v) {
    if (!v)
        return {};
    const rtl::Variant d = RetornaValorCampo(tabela, "DESCRICAO", chave, "", rtl::Variant(*v));
    return d.IsNullOrEmpty() ? std::string() : d.AsString();
}

constexpr Word kF3 = 114;

// The search dialog on the select; the chosen row's column `resultado`
// (Null on cancel), the focus first on the field.
rtl::Variant Pesquisa(Edit& campo, const std::string& sql, int resultado, const db::Params& p) {
    if (campo.CanFocus())
        campo.SetFocus();
    // The search form is created on first use and kept in the shared pointer, so later searches
    // reuse it.
    if (F_PesquisaGlobal2 == nullptr)
        F_PesquisaGlobal2 = App().CreateForm<TF_PesquisaGlobal2>();
    return F_PesquisaGlobal2->Open(sql, resultado, 1, 1, pgStyle::pgWordSearch, p);
}

}  // namespace

// The dialog works on its own copy of the line, so edits do not reach the caller's object. The
// item form is used by later methods for its header, quantity and direct application box, and has
// to outlive the dialog.
TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::
    TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo(Component* AOwner,
                                                           TF_Nota_Entrada_Detalhe_Item_Novo& tela,
                                                           const LinhaDistribuicao& linha)
    : TF_Single_Form(AOwner, "F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo"),
      tela_(tela),
      item_(tela.ItemDaDistribuicao()),
      linha_(linha) {
    SetCaption("Detalhes da Distribuição Financeira");
    B_Grava.SetCaption("&Grava");
    B_Grava.OnClick =
        Bind(this, &TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::B_GravaClick);
    const auto par = [](WinControl& pai, Label& l, const char* legenda, Control& c) {
        l.SetParent(&pai);
        l.SetCaption(legenda);
        c.SetParent(&pai);
    };
    PNtopo.SetParent(this);
    par(PNtopo, LabelDistribuido, "Distribuído R$ ", DBTextDistribuido);
    par(PNtopo, LabelADistribuir, "A Distribuir R$ ", DBTextADistribuir);
    par(PNtopo, LabelValor, "Valor", DBEdit3);
    GroupBox1.SetParent(this);
    GroupBox1.SetCaption("Destino");
    par(GroupBox1, LabelEmpenho, "Conta Contábil", DBEdit2);
    b_empenho.SetParent(&GroupBox1);
    DBTextEmpenho.SetParent(&GroupBox1);
    par(GroupBox1, LabelBem, "Bem", DBEdit4);
    b_equipamento.SetParent(&GroupBox1);
    DBTextBem.SetParent(&GroupBox1);
    par(GroupBox1, LabelObjetoCusto, "Objeto Custo", DBEdit1);
    b_objeto_custo.SetParent(&GroupBox1);
    DBTextObjetoCusto.SetParent(&GroupBox1);
    gpbFrotas.SetParent(this);
    gpbFrotas.SetCaption("Frotas");
    par(gpbFrotas, LabelQuantidadeComb, "Quantidade", edtQuantidadeComb);
    par(gpbFrotas, LabelKMAtual, "KM Atual", edtKMAtual);
    grpManutencaoIndustrial.SetParent(this);
    grpManutencaoIndustrial.SetCaption("Manutenção Industrial");
    par(grpManutencaoIndustrial, LabelQTOS, "Quantidade", DBEditQTOS);
    par(grpManutencaoIndustrial, LabelNROS, "Ordem Serviço", DBEditNROS);
    b_pesquisaOrdemServicoFrotas.SetParent(&grpManutencaoIndustrial);
    DBTextOrdemIndustrial.SetParent(&grpManutencaoIndustrial);
    gpOrdemServicoFrotas.SetParent(this);
    gpOrdemServicoFrotas.SetCaption("Ordem de Serviço Frotas");
    par(gpOrdemServicoFrotas, LabelQtdeFrotas, "Quantidade", DBEdit5);
    par(gpOrdemServicoFrotas, LabelOSFrotas, "Ordem Serviço", DBEdit6);
    b_OrdemServicoFrotas.SetParent(&gpOrdemServicoFrotas);
    DBTextOrdem.SetParent(&gpOrdemServicoFrotas);
    DBEdit2.OnExit =
        Bind(this, &TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit2Exit);
    DBEdit1.OnExit =
        Bind(this, &TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit1Exit);
    DBEdit4.OnExit =
        Bind(this, &TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit4Exit);
    DBEdit6.OnExit =
        Bind(this, &TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit6Exit);
    DBEditNROS.OnExit =
        Bind(this, &TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEditNROSExit);
    // Leaving the amount only refreshes the totals; the amount itself is not checked until the
    // line is saved.
    DBEdit3.OnExit = [this](Component*) { Atualiza_Valores(); };
    using Dialogo = TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo;
    b_empenho.OnClick = Bind(this, &Dialogo::b_empenhoClick);
    b_objeto_custo.OnClick = Bind(this, &Dialogo::b_objeto_custoClick);
    b_equipamento.OnClick = Bind(this, &Dialogo::b_equipamentoClick);
    b_pesquisaOrdemServicoFrotas.OnClick = Bind(this, &Dialogo::b_pesquisaOrdemServicoFrotasClick);
    b_OrdemServicoFrotas.OnClick = Bind(this, &Dialogo::b_OrdemServicoFrotasClick);
    // These fields share one key handler, which finds the matching search button in its own table.
    // A new code field needs an entry in both places.
    for (Edit* e : {&DBEdit2, &DBEdit1, &DBEdit4, &DBEditNROS, &DBEdit6})
        e->OnKeyDown = Bind(this, &Dialogo::CodigoKeyDown);
    OnShow = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::FormShow);
}

// The totals are worked out from the item alone. The amount typed in DBEdit3 is not passed in, so
// the captions do not follow it by themselves.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::Atualiza_Valores() {
    const TotaisCusto t = TotaisCustoItem(item_);
    DBTextDistribuido.SetCaption(rtl::FormatCurr(",0.00", t.distribuido.ToDouble()));
    DBTextADistribuir.SetCaption(rtl::FormatCurr(",0.00", t.aDistribuir.ToDouble()));
}

// Loads the line and then applies the locks from the general to the specific: everything open,
// then the account's rule, then the trip expense. The later steps rely on overriding the earlier
// ones, so their order matters.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::FormShow(Component* Sender) {
    TF_Single_Form::FormShow(Sender);
    // This has to be read before the account rule and Filtro are used, since both depend on it. An
    // empty or non-numeric setting counts as 0, meaning no unified chart of accounts.
    const rtl::Variant plano = ValorConfiguracao("plano_contas_unificado");
    plano_contas_unificado =
        plano.IsNullOrEmpty() ? 0 : static_cast<int>(rtl::StrToIntDef(plano.AsString(), 0));
    DBEdit3.SetText(rtl::FloatToStr(linha_.valor.ToDouble()));
    DBEdit2.SetText(Texto(linha_.codigoEmpenho));
    DBEdit4.SetText(linha_.codigoBem.value_or(""));
    DBEdit1.SetText(Texto(linha_.codigoObjetoCusto));
    edtQuantidadeComb.SetText(Texto(linha_.quantidadeCombustivel));
    edtKMAtual.SetText(Texto(linha_.kmAtual));
    DBEditNROS.SetText(Texto(linha_.numOsManutencaoIndustrial));
    DBEditQTOS.SetText(Texto(linha_.quantidadeOsManutencao));
    DBEdit6.SetText(Texto(linha_.numOsFrotas));
    DBTextEmpenho.SetCaption(
        Descricao("VELTA_GER.EMPENHO", "CODIGO_EMPENHO", linha_.codigoEmpenho));
    DBTextObjetoCusto.SetCaption(
        Descricao("VELTA_GER.OBJETO_CUSTO", "CODIGO_OBJETO_CUSTO", linha_.codigoObjetoCusto));
    Atualiza_Valores();
    // The category: an asset per line, service orders by kind.
    db::Params p;
    p.CreateParam("NOTA").SetAsFloat(item_.sequencialNotaEntrada);
    const auto categoria = framework::FirstRow(
        "SELECT /*PRG #1757*/ NVL(C.INFORMAR_EQUIPAMENTO_ITEM, 0) INFORMAR_EQUIPAMENTO,"
        " NVL(C.EXIGE_OS_MNT_APLICACAO_DIRETA, 0) EXIGE_OS, C.TIPO_OS_APLICACAO_DIRETA"
        " FROM VELTA_MAT.NOTA_ENTRADA N JOIN VELTA_MAT.CATEGORIA_NOTA_ENTRADA C"
        " ON C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA"
        " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA",
        p);
    // A missing row and a null column both give 0, so without a category the asset fields and both
    // service order groups stay hidden.
    const auto num = [&categoria](const char* c) {
        return categoria && !categoria->Field(c).IsNullOrEmpty() ? categoria->Field(c).AsFloat()
                                                                 : 0.0;
    };
    // Kept as a member because LeCampos and Contexto need the same answer when the line is saved.
    informaBem_ = num("INFORMAR_EQUIPAMENTO") == 1;
    for (Control* c : std::initializer_list<Control*>{&LabelBem, &DBEdit4, &DBTextBem})
        c->SetVisible(informaBem_);
    // Fuel quantity and odometer make sense only for a line with an asset, and only when the
    // material belongs to the fuel family.
    gpbFrotas.SetVisible(informaBem_ &&
                         MaterialFamiliaCombustivel(item_.codigoMaterial, item_.codigoEmpresa));
    // Fields are opened again first, so locks left from an earlier showing do not carry over.
    for (Edit* e : {&DBEdit1, &DBEdit2, &DBEdit3, &DBEdit4, &edtQuantidadeComb, &edtKMAtual})
        Campo(*e, true);
    b_objeto_custo.SetEnabled(true);
    DBEdit1.SetReadOnly(false);
    const std::string tipo =
        categoria && !categoria->Field("TIPO_OS_APLICACAO_DIRETA").IsNullOrEmpty()
            ? categoria->Field("TIPO_OS_APLICACAO_DIRETA").AsString()
            : std::string();
    // Type "M" shows the industrial group and "F" the fleet group, so at most one of them is
    // visible. Any other type, or no type, shows neither.
    grpManutencaoIndustrial.SetVisible(num("EXIGE_OS") == 1 && tipo == "M");
    gpOrdemServicoFrotas.SetVisible(num("EXIGE_OS") == 1 && tipo == "F");
    // A new line starts with the first service order of the invoice's
    // purchases and the item's quantity.
    if (grpManutencaoIndustrial.Visible() && linha_.id == 0) {
        // With orders 310 and 342 in the list, a new line starts with 310. An empty list leaves
        // both fields as loaded.
        const std::vector<double> ordens = OrdensServicoCompraNota(item_.sequencialNotaEntrada);
        if (!ordens.empty()) {
            DBEditQTOS.SetText(rtl::FloatToStr(tela_.Valor("QUANTIDADE_CONVERSAO")));
            DBEditNROS.SetText(rtl::FloatToStr(ordens.front()));
        }
    }
    // Run after the default order is filled in, so that its description appears as well. An order
    // number that is not found is cleared here.
    DBEditNROSExit(&DBEditNROS);
    // A stored line gets the lock that belongs to its account. A rule with a fixed cost object
    // also replaces the one just loaded.
    if (linha_.id != 0 && plano_contas_unificado == 1 && linha_.codigoEmpenho)
        verifica_conta_contabil(*linha_.codigoEmpenho);
    // A line made from a trip expense keeps its data.
    if (linha_.id != 0) {
        db::Params d;
        d.CreateParam("LINHA").SetAsFloat(linha_.id);
        // This lock comes last because the account rule above may have enabled the cost object
        // button again.
        if (framework::FirstRow("SELECT 1 FROM VELTA_FIS.CTE_VIAGEM_DESPESA"
                                " WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = :LINHA",
                                d)) {
            for (Edit* e :
                 {&DBEdit1, &DBEdit2, &DBEdit3, &DBEdit4, &edtQuantidadeComb, &edtKMAtual})
                Campo(*e, false);
            b_objeto_custo.SetEnabled(false);
        }
    }
    if (DBEdit3.CanFocus())
        DBEdit3.SetFocus();
}

// Applies the account's rule to the cost object: Fixo fills in the account's own object and locks
// the field, Livre opens it and keeps its content, and Limpo empties and locks it. The read-only
// state set here is also a signal to DBEdit1Exit and DBEdit4Exit. The :: calls the global function
// of the same name, which fetches the account.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::verifica_conta_contabil(
    double codigo_empenho) {
    const ContaEmpenho conta = ::verifica_conta_contabil(codigo_empenho, item_.codigoEmpresa);
    switch (RegraObjetoCustoConta(conta)) {
        case RegraObjetoCusto::Fixo:
            DBEdit1.SetText(Texto(conta.codigoObjetoCusto));
            DBTextObjetoCusto.SetCaption(conta.descricaoObjetoCusto);
            b_objeto_custo.SetEnabled(false);
            DBEdit1.SetReadOnly(true);
            break;
        case RegraObjetoCusto::Livre:
            b_objeto_custo.SetEnabled(true);
            DBEdit1.SetReadOnly(false);
            break;
        case RegraObjetoCusto::Limpo:
            DBEdit1.SetText("");
            DBTextObjetoCusto.SetCaption("");
            b_objeto_custo.SetEnabled(false);
            DBEdit1.SetReadOnly(true);
            break;
    }
}

// Checks the account code on leaving the field. An empty or non-numeric entry is let through here
// without a message, and so is a field that cannot take the focus.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit2Exit(Component*) {
    const std::optional<double> empenho = Numero(DBEdit2);
    if (!DBEdit2.CanFocus() || !empenho)
        return;
    if (plano_contas_unificado == 1)
        verifica_conta_contabil(*empenho);
    const std::string recusa = VerificaEmpenhoLinha(
        *empenho, Filtro(), Referenciada(), item_.sequencialNotaEntrada, item_.codigoMaterial);
    if (!recusa.empty()) {
        MessageDlg(recusa, MsgDlgType::mtWarning, mbOK);
        DBEdit2.SetFocus();
        // The handler has to stop here, or the line below would show a description for a refused
        // code.
        rtl::Abort();
    }
    DBTextEmpenho.SetCaption(Descricao("VELTA_GER.EMPENHO", "CODIGO_EMPENHO", empenho));
}

// A read-only field holds what the account's rule put there, so it is not checked against the cost
// objects this user may choose. Otherwise the code is looked up under the current filter, and an
// empty result means it is refused.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit1Exit(Component*) {
    const std::optional<double> objeto = Numero(DBEdit1);
    if (!DBEdit1.CanFocus() || DBEdit1.ReadOnly() || !objeto)
        return;
    if (ObjetosCustoPermitidos(Filtro(), "", objeto).empty()) {
        MessageDlg("Objeto Custo não cadastrado ou não permitido para o usuário ou não está Ativo!",
                   MsgDlgType::mtWarning, mbOK);
        DBEdit1.SetFocus();
        rtl::Abort();
    }
    DBTextObjetoCusto.SetCaption(
        Descricao("VELTA_GER.OBJETO_CUSTO", "CODIGO_OBJETO_CUSTO", objeto));
}

// Checks the asset against the item's company, shows its description and suggests its cost object.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit4Exit(Component*) {
    const std::optional<std::string> bem = Codigo(DBEdit4);
    if (!DBEdit4.CanFocus() || !bem)
        return;
    const BemLinha achado = VerificaBemLinha(*bem, item_.codigoEmpresa);
    if (!achado.recusa.empty()) {
        MessageDlg(achado.recusa, MsgDlgType::mtError, mbOK);
        DBEdit4.SetFocus();
        rtl::Abort();
    }
    DBTextBem.SetCaption(achado.descricao);
    // When the account's rule has locked the cost object, the asset must not replace it. Otherwise
    // an asset without a cost object puts 0 in the field, and that goes through the same check as
    // a typed code.
    if (!DBEdit1.ReadOnly()) {
        DBEdit1.SetText(rtl::FloatToStr(achado.codigoObjetoCusto.value_or(0)));
        DBEdit1Exit(&DBEdit1);
    }
}

// The order is checked together with the asset, so both are passed on. Unlike the other exit
// handlers this one has no early return: an empty order goes in as 0.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit6Exit(Component*) {
    const OrdemFrotasLinha ordem =
        VerificaOrdemServicoFrotas(Codigo(DBEdit4), Numero(DBEdit6).value_or(0));
    if (!ordem.recusa.empty()) {
        MessageDlg(ordem.recusa, MsgDlgType::mtWarning, mbOK);
        // When only the asset is missing, the typed order number is kept so the user need not
        // enter it again. The test compares the whole message, so this text has to match the one
        // from VerificaOrdemServicoFrotas letter for letter.
        if (ordem.recusa != "É Necessário Infromar o Bem!")
            DBEdit6.SetText("");
        rtl::Abort();
    }
    DBTextOrdem.SetCaption(ordem.descricao);
}

// Copies the screen into the line before saving. An amount that is empty or unreadable becomes 0,
// while the other numbers become absent. The asset is dropped when the category does not ask for
// one, even if the stored line had it.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::LeCampos() {
    linha_.valor = rtl::Currency::FromDouble(Numero(DBEdit3).value_or(0));
    linha_.codigoEmpenho = Numero(DBEdit2);
    linha_.codigoBem = informaBem_ ? Codigo(DBEdit4) : std::nullopt;
    linha_.codigoObjetoCusto = Numero(DBEdit1);
    linha_.quantidadeCombustivel = Numero(edtQuantidadeComb);
    linha_.kmAtual = Numero(edtKMAtual);
    linha_.numOsManutencaoIndustrial = Numero(DBEditNROS);
    // Both kinds of service order share this one quantity, so the visible group decides which edit
    // is read.
    linha_.quantidadeOsManutencao =
        grpManutencaoIndustrial.Visible() ? Numero(DBEditQTOS) : Numero(DBEdit5);
    linha_.numOsFrotas = Numero(DBEdit6);
}

// Gathers the conditions GravaLinhaDistribuicao gets besides the data. They come from what
// FormShow made visible, so it has to have run before.
ContextoLinha TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::Contexto() const {
    ContextoLinha c;
    c.informaBem = informaBem_;
    c.combustivel = gpbFrotas.Visible();
    // The pointer tests must come before the read of SITUACAO. Without a header, or with the
    // invoice in situation "F", the line is not treated as industrial maintenance.
    c.manutencaoIndustrial =
        grpManutencaoIndustrial.Visible() && tela_.Cabecalho() != nullptr &&
        tela_.Cabecalho()->MainTable != nullptr &&
        tela_.Cabecalho()->MainTable->FieldByName("SITUACAO").AsString() != "F";
    c.planoContasUnificado = plano_contas_unificado;
    c.referenciada = Referenciada();
    return c;
}

// Nothing is closed on a refusal: the message appears as an error or a warning, the asset field
// takes the focus if the refusal names it, and the user can correct the values and save again.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::B_GravaClick(Component*) {
    LeCampos();
    const RecusaDistribuicao recusa = GravaLinhaDistribuicao(item_, linha_, Contexto());
    if (recusa) {
        MessageDlg(recusa.texto, recusa.erro ? MsgDlgType::mtError : MsgDlgType::mtWarning, mbOK);
        if (recusa.foco == "DBEdit4" && DBEdit4.CanFocus())
            DBEdit4.SetFocus();
        return;
    }
    // The modal result is what tells the caller that the line was saved, so it is set only after
    // an accepted save.
    SetModalResult(mrOk);
    Close();
}

double TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::Referenciada() const {
    return tela_.Cabecalho() != nullptr ? tela_.Cabecalho()->referenciada() : 0;
}

// Built anew on each call from the text on screen, so checks and searches follow an account that
// has been typed but not saved. An empty account counts as 0. The account's data is fetched only
// under the unified chart of accounts.
FiltroObjetoCusto TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::Filtro() const {
    FiltroObjetoCusto filtro;
    filtro.usuario = UsuarioBanco();
    filtro.codigoEmpenho = Numero(DBEdit2).value_or(0);
    filtro.codigoEmpresa = item_.codigoEmpresa;
    filtro.planoContasUnificado = plano_contas_unificado;
    if (plano_contas_unificado == 1)
        filtro.conta = ::verifica_conta_contabil(filtro.codigoEmpenho, item_.codigoEmpresa);
    filtro.aplicacaoDireta = tela_.cbTipoAplicacao.Checked();
    return filtro;
}

// An empty or unknown order clears both the field and its description without a message. FormShow
// and the search button call it too.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEditNROSExit(Component*) {
    const std::optional<double> ordem = Numero(DBEditNROS);
    const std::optional<std::string> descricao =
        ordem ? DescricaoOrdemServicoIndustrial(*ordem) : std::nullopt;
    if (!descricao)
        DBEditNROS.SetText("");
    DBTextOrdemIndustrial.SetCaption(descricao.value_or(""));
}

// The same filter and reference value go into the parameters and the SQL text, so that the
// placeholders match what is bound. Cancelling leaves the field as it was.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::b_empenhoClick(Component*) {
    const FiltroObjetoCusto filtro = Filtro();
    db::Params p;
    const double referenciada = Referenciada();
    ParametrosEmpenhosLinha(p, filtro, referenciada, item_.sequencialNotaEntrada,
                            item_.codigoMaterial);
    const rtl::Variant escolhido =
        Pesquisa(DBEdit2, SqlEmpenhosLinha(filtro, referenciada, true), 2, p);
    if (escolhido.IsNullOrEmpty())
        return;
    DBEdit2.SetText(escolhido.AsString());
    DBEdit2Exit(&DBEdit2);
}

// The account's rule is applied first because it may lock the cost object. The Enabled test after
// it then keeps the search from offering a choice the rule forbids.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::b_objeto_custoClick(Component*) {
    if (plano_contas_unificado == 1 && Numero(DBEdit2))
        verifica_conta_contabil(*Numero(DBEdit2));
    if (!b_objeto_custo.Enabled())
        return;
    const FiltroObjetoCusto filtro = Filtro();
    db::Params p;
    ParametrosObjetosCusto(p, filtro);
    const rtl::Variant escolhido =
        Pesquisa(DBEdit1, SqlObjetosCusto(filtro, true) + " ORDER BY 1", 2, p);
    if (escolhido.IsNullOrEmpty())
        return;
    // Setting the text does not check it, so the exit handler is called to validate the code and
    // fill in the description.
    DBEdit1.SetText(escolhido.AsString());
    DBEdit1Exit(&DBEdit1);
}

// Both halves of the union need the same columns, so industrial objects get NULL for the plate.
// ORDER BY 1 sorts the combined list by description. The result is column 2, the asset code, which
// DBEdit4Exit then checks against the item's company.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::b_equipamentoClick(Component*) {
    // Assets of any company: the active fleet equipment, then the industrial
    // objects.
    const rtl::Variant escolhido = Pesquisa(
        DBEdit4,
        "SELECT /*PRG #1757*/ SUBSTR(E.DESCRICAO, 1, 40) \"Descrição\", E.CODIGO_BEM"
        " \"Código\", EF.NUMERO_PLACA \"Placa\" FROM VELTA_FIS.BEM E"
        "  JOIN VELTA_FRO.EQUIPAMENTO EF ON EF.ID_BEM = E.ID_BEM WHERE EF.ATIVO_INATIVO = 'A'"
        " UNION ALL SELECT SUBSTR(E.DESCRICAO, 1, 40), E.CODIGO_BEM, NULL FROM VELTA_FIS.BEM E"
        "  JOIN VELTA_MAN.OBJETO_INDUSTRIA I ON I.ID_BEM = E.ID_BEM ORDER BY 1",
        2, {});
    if (escolhido.IsNullOrEmpty())
        return;
    DBEdit4.SetText(escolhido.AsString());
    DBEdit4Exit(&DBEdit4);
}

// Serves the industrial order field: it lists the VELTA_MAN orders without a closing date, most
// recently opened first, and takes column 1, the order number.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::b_pesquisaOrdemServicoFrotasClick(
    Component*) {
    const rtl::Variant escolhido =
        Pesquisa(DBEditNROS,
                 "SELECT /*PRG #1757*/ O.SEQUENCIAL_ORDEM_SERVICO \"Ordem Serviço\","
                 " O.DESCRICAO_ORDEM_SERVICO \"Descrição\", O.DATA_ABERTURA \"Data Abertura\""
                 "  FROM VELTA_MAN.ORDEM_SERVICO O WHERE O.DATA_ENCERRAMENTO IS NULL"
                 " ORDER BY O.DATA_ABERTURA DESC",
                 1, {});
    // The focus goes back to the field before the cancel test, so it returns there even when
    // nothing was chosen.
    if (DBEditNROS.CanFocus())
        DBEditNROS.SetFocus();
    if (escolhido.IsNullOrEmpty())
        return;
    DBEditNROS.SetText(escolhido.AsString());
    DBEditNROSExit(&DBEditNROS);
}

// Fleet orders are listed for one piece of equipment, so the asset has to be filled in first. The
// typed asset code is traced through BEM to its equipment, and only orders without a closing date
// appear.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::b_OrdemServicoFrotasClick(Component*) {
    const std::optional<std::string> bem = Codigo(DBEdit4);
    if (!bem) {
        MessageDlg("É Necessário Infromar o Bem!", MsgDlgType::mtWarning, mbOK);
        return;
    }
    db::Params p;
    p.CreateParam("BEM").SetAsString(*bem);
    const rtl::Variant escolhido = Pesquisa(
        DBEdit6,
        "SELECT /*PRG #1757*/ O.SEQUENCIAL_ORDEM_SERVICO \"Ordem Serviço\", O.DATA_ABERTURA"
        " \"Data Abertura\" FROM VELTA_FRO.ORDEM_SERVICO O WHERE O.DATA_ENCERRAMENTO IS NULL"
        "   AND O.CODIGO_EQUIPAMENTO IN (SELECT E.CODIGO_EQUIPAMENTO FROM VELTA_FRO.EQUIPAMENTO E"
        "   JOIN VELTA_FIS.BEM B ON B.ID_BEM = E.ID_BEM WHERE B.CODIGO_BEM = :BEM)"
        " ORDER BY O.DATA_ABERTURA DESC",
        1, p);
    if (DBEdit6.CanFocus())
        DBEdit6.SetFocus();
    if (escolhido.IsNullOrEmpty())
        return;
    DBEdit6.SetText(escolhido.AsString());
    DBEdit6Exit(&DBEdit6);
}

// Lets F3 do the work of the search button beside the focused field.
void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::CodigoKeyDown(Component* Sender,
                                                                           Word& Key, ShiftState) {
    if (Key != kF3)
        return;
    const std::pair<Component*, SpeedButton*> botoes[] = {
        {&DBEdit2, &b_empenho},
        {&DBEdit1, &b_objeto_custo},
        {&DBEdit4, &b_equipamento},
        {&DBEditNROS, &b_pesquisaOrdemServicoFrotas},
        {&DBEdit6, &b_OrdemServicoFrotas}};
    for (const auto& [campo, botao] : botoes)
        if (campo == Sender && botao->Enabled() && botao->OnClick)
            botao->OnClick(botao);
}
