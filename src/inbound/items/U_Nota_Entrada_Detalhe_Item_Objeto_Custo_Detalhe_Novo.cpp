#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.h"

#include <optional>
#include <string>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "platform/db/Params.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

std::optional<double> Numero(const Edit& e) {
    double v = 0;
    const std::string t = rtl::Trim(e.Text());
    if (t.empty() || !rtl::TryStrToFloat(t, v))
        return std::nullopt;
    return v;
}

std::string Texto(const std::optional<double>& v) {
    return v ? rtl::FloatToStr(*v) : std::string();
}

void Campo(Edit& e, bool habilitado) {
    e.SetEnabled(habilitado);
    e.SetColor(habilitado ? clWindow : clMenu);
}

std::string Descricao(const char* tabela, const char* chave, const std::optional<double>& v) {
    if (!v)
        return {};
    const rtl::Variant d = RetornaValorCampo(tabela, "DESCRICAO", chave, "", rtl::Variant(*v));
    return d.IsNullOrEmpty() ? std::string() : d.AsString();
}

}  // namespace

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
    DBTextEmpenho.SetParent(&GroupBox1);
    par(GroupBox1, LabelBem, "Bem", DBEdit4);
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
    gpOrdemServicoFrotas.SetParent(this);
    gpOrdemServicoFrotas.SetCaption("Ordem de Serviço Frotas");
    par(gpOrdemServicoFrotas, LabelQtdeFrotas, "Quantidade", DBEdit5);
    par(gpOrdemServicoFrotas, LabelOSFrotas, "Ordem Serviço", DBEdit6);
    DBTextOrdem.SetParent(&gpOrdemServicoFrotas);
    DBEdit2.OnExit =
        Bind(this, &TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit2Exit);
    DBEdit1.OnExit =
        Bind(this, &TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit1Exit);
    DBEdit4.OnExit =
        Bind(this, &TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit4Exit);
    DBEdit6.OnExit =
        Bind(this, &TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit6Exit);
    DBEdit3.OnExit = [this](Component*) { Atualiza_Valores(); };
    OnShow = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::FormShow);
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::Atualiza_Valores() {
    const TotaisCusto t = TotaisCustoItem(item_);
    DBTextDistribuido.SetCaption(rtl::FormatFloat(",0.00", t.distribuido));
    DBTextADistribuir.SetCaption(rtl::FormatFloat(",0.00", t.aDistribuir));
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::FormShow(Component* Sender) {
    TF_Single_Form::FormShow(Sender);
    const rtl::Variant plano = ValorConfiguracao("plano_contas_unificado");
    plano_contas_unificado =
        plano.IsNullOrEmpty() ? 0 : static_cast<int>(rtl::StrToIntDef(plano.AsString(), 0));
    DBEdit3.SetText(rtl::FloatToStr(linha_.valor));
    DBEdit2.SetText(Texto(linha_.codigoEmpenho));
    DBEdit4.SetText(Texto(linha_.codigoBem));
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
    const auto num = [&categoria](const char* c) {
        return categoria && !categoria->Field(c).IsNullOrEmpty() ? categoria->Field(c).AsFloat()
                                                                 : 0.0;
    };
    informaBem_ = num("INFORMAR_EQUIPAMENTO") == 1;
    for (Control* c : std::initializer_list<Control*>{&LabelBem, &DBEdit4, &DBTextBem})
        c->SetVisible(informaBem_);
    gpbFrotas.SetVisible(informaBem_ &&
                         MaterialFamiliaCombustivel(item_.codigoMaterial, item_.codigoEmpresa));
    for (Edit* e : {&DBEdit1, &DBEdit2, &DBEdit3, &DBEdit4, &edtQuantidadeComb, &edtKMAtual})
        Campo(*e, true);
    b_objeto_custo.SetEnabled(true);
    DBEdit1.SetReadOnly(false);
    const std::string tipo =
        categoria && !categoria->Field("TIPO_OS_APLICACAO_DIRETA").IsNullOrEmpty()
            ? categoria->Field("TIPO_OS_APLICACAO_DIRETA").AsString()
            : std::string();
    grpManutencaoIndustrial.SetVisible(num("EXIGE_OS") == 1 && tipo == "M");
    gpOrdemServicoFrotas.SetVisible(num("EXIGE_OS") == 1 && tipo == "F");
    if (linha_.id != 0 && plano_contas_unificado == 1 && linha_.codigoEmpenho)
        verifica_conta_contabil(*linha_.codigoEmpenho);
    // A line made from a trip expense keeps its data.
    if (linha_.id != 0) {
        db::Params d;
        d.CreateParam("LINHA").SetAsFloat(linha_.id);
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

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit2Exit(Component*) {
    const std::optional<double> empenho = Numero(DBEdit2);
    if (!DBEdit2.CanFocus() || !empenho)
        return;
    if (plano_contas_unificado == 1)
        verifica_conta_contabil(*empenho);
    FiltroObjetoCusto filtro{
        UsuarioBanco(), *empenho, item_.codigoEmpresa, plano_contas_unificado, {}};
    const std::string recusa = VerificaEmpenhoLinha(
        *empenho, filtro, 0, item_.sequencialNotaEntrada, item_.codigoMaterial);
    if (!recusa.empty()) {
        MessageDlg(recusa, MsgDlgType::mtWarning, mbOK);
        DBEdit2.SetFocus();
        rtl::Abort();
    }
    DBTextEmpenho.SetCaption(Descricao("VELTA_GER.EMPENHO", "CODIGO_EMPENHO", empenho));
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit1Exit(Component*) {
    const std::optional<double> objeto = Numero(DBEdit1);
    if (!DBEdit1.CanFocus() || DBEdit1.ReadOnly() || !objeto)
        return;
    FiltroObjetoCusto filtro{UsuarioBanco(),
                             Numero(DBEdit2).value_or(0),
                             item_.codigoEmpresa,
                             plano_contas_unificado,
                             {}};
    if (plano_contas_unificado == 1)
        filtro.conta = ::verifica_conta_contabil(filtro.codigoEmpenho, item_.codigoEmpresa);
    if (ObjetosCustoPermitidos(filtro, "", objeto).empty()) {
        MessageDlg("Objeto Custo não cadastrado ou não permitido para o usuário ou não está Ativo!",
                   MsgDlgType::mtWarning, mbOK);
        DBEdit1.SetFocus();
        rtl::Abort();
    }
    DBTextObjetoCusto.SetCaption(
        Descricao("VELTA_GER.OBJETO_CUSTO", "CODIGO_OBJETO_CUSTO", objeto));
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit4Exit(Component*) {
    const std::optional<double> bem = Numero(DBEdit4);
    if (!DBEdit4.CanFocus() || !bem)
        return;
    const BemLinha achado = VerificaBemLinha(*bem, item_.codigoEmpresa);
    if (!achado.recusa.empty()) {
        MessageDlg(achado.recusa, MsgDlgType::mtError, mbOK);
        DBEdit4.SetFocus();
        rtl::Abort();
    }
    DBTextBem.SetCaption(achado.descricao);
    if (!DBEdit1.ReadOnly()) {
        DBEdit1.SetText(rtl::FloatToStr(achado.codigoObjetoCusto.value_or(0)));
        DBEdit1Exit(&DBEdit1);
    }
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::DBEdit6Exit(Component*) {
    const OrdemFrotasLinha ordem =
        VerificaOrdemServicoFrotas(Numero(DBEdit4), Numero(DBEdit6).value_or(0));
    if (!ordem.recusa.empty()) {
        MessageDlg(ordem.recusa, MsgDlgType::mtWarning, mbOK);
        if (ordem.recusa != "É Necessário Infromar o Bem!")
            DBEdit6.SetText("");
        rtl::Abort();
    }
    DBTextOrdem.SetCaption(ordem.descricao);
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::LeCampos() {
    linha_.valor = Numero(DBEdit3).value_or(0);
    linha_.codigoEmpenho = Numero(DBEdit2);
    linha_.codigoBem = informaBem_ ? Numero(DBEdit4) : std::nullopt;
    linha_.codigoObjetoCusto = Numero(DBEdit1);
    linha_.quantidadeCombustivel = Numero(edtQuantidadeComb);
    linha_.kmAtual = Numero(edtKMAtual);
    linha_.numOsManutencaoIndustrial = Numero(DBEditNROS);
    linha_.quantidadeOsManutencao =
        grpManutencaoIndustrial.Visible() ? Numero(DBEditQTOS) : Numero(DBEdit5);
    linha_.numOsFrotas = Numero(DBEdit6);
}

ContextoLinha TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::Contexto() const {
    ContextoLinha c;
    c.informaBem = informaBem_;
    c.combustivel = gpbFrotas.Visible();
    c.manutencaoIndustrial =
        grpManutencaoIndustrial.Visible() && tela_.Cabecalho() != nullptr &&
        tela_.Cabecalho()->MainTable != nullptr &&
        tela_.Cabecalho()->MainTable->FieldByName("SITUACAO").AsString() != "F";
    c.planoContasUnificado = plano_contas_unificado;
    return c;
}

void TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo::B_GravaClick(Component*) {
    LeCampos();
    const RecusaDistribuicao recusa = GravaLinhaDistribuicao(item_, linha_, Contexto());
    if (recusa) {
        MessageDlg(recusa.texto, recusa.erro ? MsgDlgType::mtError : MsgDlgType::mtWarning, mbOK);
        if (recusa.foco == "DBEdit4" && DBEdit4.CanFocus())
            DBEdit4.SetFocus();
        return;
    }
    SetModalResult(mrOk);
    Close();
}
