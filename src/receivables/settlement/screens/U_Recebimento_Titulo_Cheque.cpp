#include "receivables/settlement/screens/U_Recebimento_Titulo_Cheque.h"

#include <cmath>
#include <vector>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "receivables/liquidacao/LiquidacaoSql.h"
#include "receivables/liquidacao/U_Recebimento_Titulo.h"
#include "receivables/liquidacao/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "receivables/settlement/screens/TrabalhoDialogo.h"
#include "receivables/settlement/screens/U_Recebimento_Titulo_Cheque_Detalhe.h"

using namespace velta;
using namespace velta::ui;
using velta::rtl::Currency;

TF_Recebimento_Titulo_Cheque* F_Recebimento_Titulo_Cheque = nullptr;

// The settlement's work from the first write to OK or Cancela.
struct TF_Recebimento_Titulo_Cheque::Trabalho {
    explicit Trabalho(db::Database& banco) : ponto(banco) {}
    db::Database::Savepoint ponto;
};

namespace {

constexpr const char* kAdvertenciaCheque = ".:: Advertência ::.";

void PoeCheque(Control& c, WinControl& pai, int x, int y, int w, int h) {
    c.SetParent(&pai);
    c.SetBounds(x, y, w, h);
}

void RotuloCheque(Label& l, WinControl& pai, const char* texto, int x, int y, int w) {
    PoeCheque(l, pai, x, y, w, 13);
    l.SetCaption(texto);
}

TF_Recebimento_Titulo& Tela() {
    return *F_Recebimento_Titulo;
}

double TipoBaixaCheque() {
    return rtl::StrToFloatDef(rtl::Trim(Tela().Edit3.Text()), 0);
}

bool EmpresaLocalCheque() {
    const rtl::Variant v = ValorConfiguracao("utiliza_empresa_local");
    return !v.IsNullOrEmpty() && v.AsFloat() == 1;
}

}  // namespace

TF_Recebimento_Titulo_Cheque::TF_Recebimento_Titulo_Cheque(Component* AOwner, std::string name)
    : TFilter(AOwner, std::move(name)) {
    F_Recebimento_Titulo_Cheque = this;
    SetCaption("Detalhes Recebimento");
    SetBounds(0, 0, 660, 540);
    SetBorderIcons(0);
    SetKeyPreview(true);
    OnKeyDown = [](Component*, Word& k, ShiftState) {
        if (k == VK_F4)
            k = 0;
    };

    PoeCheque(GroupBox1, *this, 8, 44, 636, 200);
    GroupBox1.SetCaption("Títulos");
    PoeCheque(DBGrid1, GroupBox1, 8, 18, 520, 150);
    DBGrid1.SetReadOnly(true);
    if (F_Recebimento_Titulo != nullptr)
        DBGrid1.SetDataSource(&Tela().DS_Recebimento_Titulo);
    DBGrid1.AddColumn("CODIGO_ESPECIE", "Espécie", 50);
    DBGrid1.AddColumn("NUMERO_TITULO", "Título", 80);
    DBGrid1.AddColumn("VALOR_BRUTO", "Valor", 80);
    DBGrid1.AddColumn("ACRESCIMOS", "Acréscimos", 80);
    DBGrid1.AddColumn("DESCONTOS", "Descontos", 80);
    DBGrid1.AddColumn("VALOR_LIQUIDO", "Líquido", 80);
    DBGrid1.OnDblClick = Bind(this, &TF_Recebimento_Titulo_Cheque::B_ModificaLinhaClick);
    PoeCheque(B_ModificaLinha, GroupBox1, 540, 18, 86, 25);
    B_ModificaLinha.SetCaption("Modifica");
    B_ModificaLinha.OnClick = Bind(this, &TF_Recebimento_Titulo_Cheque::B_ModificaLinhaClick);
    PoeCheque(B_ExcluiLinha, GroupBox1, 540, 48, 86, 25);
    B_ExcluiLinha.SetCaption("Exclui");
    B_ExcluiLinha.OnClick = Bind(this, &TF_Recebimento_Titulo_Cheque::B_ExcluiLinhaClick);
    RotuloCheque(Label1, GroupBox1, "Total", 360, 176, 40);
    PoeCheque(Label_Total, GroupBox1, 404, 176, 120, 13);
    ModificaLinha1.SetCaption("Modifica");
    ModificaLinha1.SetShortCut(VK_RETURN);
    ModificaLinha1.OnClick = Bind(this, &TF_Recebimento_Titulo_Cheque::B_ModificaLinhaClick);
    ExcluiLinha1.SetCaption("Exclui");
    ExcluiLinha1.SetShortCut(ShortCut(VK_DELETE, ssCtrl));
    ExcluiLinha1.OnClick = [this](Component* s) {
        if (B_ExcluiLinha.Enabled())
            B_ExcluiLinhaClick(s);
    };
    PopupLinhas.Items().Add(&ModificaLinha1);
    PopupLinhas.Items().Add(&ExcluiLinha1);
    DBGrid1.SetPopupMenu(&PopupLinhas);

    PoeCheque(GroupBox2, *this, 8, 250, 636, 200);
    GroupBox2.SetCaption("Cheques");
    PoeCheque(DBGrid2, GroupBox2, 8, 18, 520, 150);
    DBGrid2.SetReadOnly(true);
    if (F_Recebimento_Titulo != nullptr)
        DBGrid2.SetDataSource(&Tela().DS_Cheque_Pre);
    DBGrid2.AddColumn("CODIGO_BANCO", "Banco", 50);
    DBGrid2.AddColumn("CODIGO_AGENCIA", "Agência", 60);
    DBGrid2.AddColumn("NUMERO_CONTA", "Conta", 80);
    DBGrid2.AddColumn("NUMERO_CHEQUE", "Cheque", 70);
    DBGrid2.AddColumn("CLIENTE", "Sacado", 150);
    DBGrid2.AddColumn("VALOR", "Valor", 80);
    DBGrid2.OnDblClick = Bind(this, &TF_Recebimento_Titulo_Cheque::B_ModificaClick);
    PoeCheque(B_Adiciona, GroupBox2, 540, 18, 86, 25);
    B_Adiciona.SetCaption("Adiciona");
    B_Adiciona.OnClick = Bind(this, &TF_Recebimento_Titulo_Cheque::B_AdicionaClick);
    PoeCheque(B_Modifica, GroupBox2, 540, 48, 86, 25);
    B_Modifica.SetCaption("Modifica");
    B_Modifica.OnClick = Bind(this, &TF_Recebimento_Titulo_Cheque::B_ModificaClick);
    PoeCheque(B_Exclui, GroupBox2, 540, 78, 86, 25);
    B_Exclui.SetCaption("Exclui");
    B_Exclui.OnClick = Bind(this, &TF_Recebimento_Titulo_Cheque::B_ExcluiClick);
    RotuloCheque(Label2, GroupBox2, "Total", 360, 176, 40);
    PoeCheque(Label_TotalCheque, GroupBox2, 404, 176, 120, 13);
    Label_TotalCheque.SetCaption("0.00");
    Adiciona1.SetCaption("Adiciona");
    Adiciona1.SetShortCut(VK_INSERT);
    Adiciona1.OnClick = [this](Component* s) {
        if (B_Adiciona.Enabled())
            B_AdicionaClick(s);
    };
    Modifica1.SetCaption("Modifica");
    Modifica1.SetShortCut(VK_RETURN);
    Modifica1.OnClick = Bind(this, &TF_Recebimento_Titulo_Cheque::B_ModificaClick);
    Exclui1.SetCaption("Exclui");
    Exclui1.SetShortCut(ShortCut(VK_DELETE, ssCtrl));
    Exclui1.OnClick = [this](Component* s) {
        if (B_Exclui.Enabled())
            B_ExcluiClick(s);
    };
    PopupCheques.Items().Add(&Adiciona1);
    PopupCheques.Items().Add(&Modifica1);
    PopupCheques.Items().Add(&Exclui1);
    DBGrid2.SetPopupMenu(&PopupCheques);

    RotuloCheque(Label3, *this, "Conta Corrente", 8, 458, 100);
    PoeCheque(Edit3, *this, 8, 474, 100, 21);
    Edit3.OnExit = Bind(this, &TF_Recebimento_Titulo_Cheque::Edit3Exit);
    Edit3.OnKeyDown = [this](Component*, Word& k, ShiftState) {
        if (k == VK_F3 && b_conta.Enabled())
            b_conta.Click();
    };
    PoeCheque(b_conta, *this, 112, 474, 21, 21);
    b_conta.SetHint("Pesquisa conta corrente");
    b_conta.SetGlyph("search");
    PoeCheque(Label_Conta, *this, 140, 478, 220, 13);
    RotuloCheque(Label4, *this, "Banco", 370, 458, 40);
    PoeCheque(Label_Banco, *this, 414, 458, 40, 13);
    PoeCheque(Label_NomeBanco, *this, 458, 458, 186, 13);
    RotuloCheque(Label5, *this, "Agência", 370, 478, 40);
    PoeCheque(Label_Agencia, *this, 414, 478, 40, 13);
    PoeCheque(Label_NomeAgencia, *this, 458, 478, 186, 13);
    b_conta.OnClick = [this](Component*) {
        Edit3.SetFocus();
        Owned<TF_PesquisaGlobal> p(Create<TF_PesquisaGlobal>(this));
        const bool local = EmpresaLocalCheque();
        std::string sql =
            "SELECT /*PRG#4327*/ C.NUMERO_CONTA \"Conta\", C.NOME \"Nome\", A.NOME \"Agência\","
            "       B.NOME \"Banco\""
            "  FROM VELTA_FIN.CONTA_CORRENTE C"
            "  JOIN VELTA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA"
            "  JOIN VELTA_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO"
            " WHERE C.ATIVA = 'S' AND C.NOME LIKE :WordSearch"
            "   AND VELTA_FIN.PKG_TIPO_BAIXA.PERMISSAO_CONTA_CORRENTE(:tipo_baixa,"
            "       C.SEQUENCIAL_CONTA_CORRENTE) = 1";
        if (local)
            sql += velta::liquidacao::kFiltroEmpresaConta;
        p->Query.SQL().SetText(sql + " ORDER BY 2");
        p->Query.ParamByName("tipo_baixa").SetAsFloat(TipoBaixaCheque());
        if (local)
            p->Query.ParamByName("codigo_empresa").SetAsFloat(Tela().EmpresaBaixa());
        p->ResultField = 1;
        p->WordSearch = true;
        const rtl::Variant v = p->Open();
        if (v.IsNullOrEmpty())
            return;
        Edit3.SetText(v.AsString());
        VerificaConta(true);
    };
    OnShow = Bind(this, &TF_Recebimento_Titulo_Cheque::FormShow);

    linha_ = Create<TF_Recebimento_Titulo_Banco_Detalhe>(this);
    F_Recebimento_Titulo_Banco_Detalhe = linha_;
    cheque_ = Create<TF_Recebimento_Titulo_Cheque_Detalhe>(this);
    F_Recebimento_Titulo_Cheque_Detalhe = cheque_;
    if (F_Recebimento_Titulo != nullptr)
        Tela().conta_deposito_cheque = &Edit3;
}

TF_Recebimento_Titulo_Cheque::~TF_Recebimento_Titulo_Cheque() {
    // Work neither kept nor cancelled (an error on the way out) is undone.
    trabalho_.reset();
    if (F_Recebimento_Titulo != nullptr && F_Recebimento_Titulo->conta_deposito_cheque == &Edit3)
        F_Recebimento_Titulo->conta_deposito_cheque = nullptr;
    if (F_Recebimento_Titulo_Banco_Detalhe == linha_)
        F_Recebimento_Titulo_Banco_Detalhe = nullptr;
    if (F_Recebimento_Titulo_Cheque_Detalhe == cheque_)
        F_Recebimento_Titulo_Cheque_Detalhe = nullptr;
    if (F_Recebimento_Titulo_Cheque == this)
        F_Recebimento_Titulo_Cheque = nullptr;
}

void TF_Recebimento_Titulo_Cheque::Comeca() {
    if (!trabalho_)
        trabalho_ = std::make_unique<Trabalho>(Tela().Q_Cheque_Pre.GetDatabase());
}

void TF_Recebimento_Titulo_Cheque::FormShow(Component*) {
    if (F_Recebimento_Titulo == nullptr)
        return;
    const bool novo = operacao_cheque == "N";
    B_Adiciona.SetEnabled(novo);
    B_Exclui.SetEnabled(novo);
    B_ExcluiLinha.SetEnabled(novo);
    Comeca();
    AtualizaTotalLinhas();
    Valor_Total_Cheque();
    db::Params p;
    p.CreateParam("tipo").SetAsFloat(TipoBaixaCheque());
    const auto tipo = framework::FirstRow(
        "SELECT /*PRG#4327*/ C.NUMERO_CONTA, NVL(T.PERMITE_ALTERAR_CONTA, 0) PERMITE_ALTERAR_CONTA"
        "  FROM VELTA_FIN.TIPO_BAIXA T"
        "  LEFT JOIN VELTA_FIN.CONTA_CORRENTE C"
        "    ON C.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE"
        " WHERE T.CODIGO_TIPO_BAIXA = :tipo",
        p);
    const bool altera = tipo && tipo->Field("PERMITE_ALTERAR_CONTA").AsFloat() != 0;
    Edit3.SetText(tipo ? tipo->Field("NUMERO_CONTA").AsString() : "");
    Edit3.SetReadOnly(!altera);
    Edit3.SetColor(altera ? clWindow : clBtnFace);
    b_conta.SetEnabled(altera);
    if (!VerificaConta(false) && Edit3.CanFocus())
        Edit3.SetFocus();
}

bool TF_Recebimento_Titulo_Cheque::VerificaConta(bool mensagem) {
    const bool local = EmpresaLocalCheque();
    db::Params p;
    p.CreateParam("conta").SetAsString(rtl::Trim(Edit3.Text()));
    p.CreateParam("tipo_baixa").SetAsFloat(TipoBaixaCheque());
    if (local)
        p.CreateParam("codigo_empresa").SetAsFloat(Tela().EmpresaBaixa());
    const auto conta = framework::FirstRow(velta::liquidacao::SqlContaBaixa(local), p);
    Label_Conta.SetCaption(conta ? conta->Field("NOME_CONTA").AsString() : "");
    Label_Banco.SetCaption(conta ? conta->Field("CODIGO_BANCO").AsString() : "");
    Label_NomeBanco.SetCaption(conta ? conta->Field("NOME_BANCO").AsString() : "");
    Label_Agencia.SetCaption(conta ? conta->Field("CODIGO_AGENCIA").AsString() : "");
    Label_NomeAgencia.SetCaption(conta ? conta->Field("NOME_AGENCIA").AsString() : "");
    if (conta)
        return true;
    if (mensagem) {
        MessageBox("Número de Conta Corrente Inválido !", kAdvertenciaCheque, MB_OK | MB_ICONERROR);
        if (Edit3.CanFocus())
            Edit3.SetFocus();
    }
    return false;
}

void TF_Recebimento_Titulo_Cheque::Edit3Exit(Component*) {
    VerificaConta(true);
}

void TF_Recebimento_Titulo_Cheque::AtualizaTotalLinhas() {
    const auto total = framework::FirstRow(
        "SELECT /*PRG#4327*/ SUM(VALOR_LIQUIDO) VALOR_LIQUIDO FROM WORK_RECEBIMENTO");
    const rtl::Variant v = total ? total->Field("VALOR_LIQUIDO") : rtl::Variant::Null();
    Label_Total.SetCaption(rtl::FormatFloat(",0.00", v.IsNullOrEmpty() ? 0 : v.AsFloat()));
}

void TF_Recebimento_Titulo_Cheque::Valor_Total_Cheque() {
    const Currency soma = velta::settlement::SomaCampo(Tela().Q_Cheque_Pre, "VALOR");
    Label_TotalCheque.SetCaption(rtl::FormatFloat(",0.00", soma.ToDouble()));
}

void TF_Recebimento_Titulo_Cheque::RegraQuantidadeCheques() {
    db::Query& linhas = Tela().Q_Recebimento_Titulo;
    db::Query& cheques = Tela().Q_Cheque_Pre;
    const int nLinhas = linhas.Active() ? linhas.RecordCount() : 0;
    const int nCheques = cheques.Active() ? cheques.RecordCount() : 0;
    B_Adiciona.SetEnabled(!(nLinhas > 1 && nCheques >= 1));
}

void TF_Recebimento_Titulo_Cheque::B_AdicionaClick(Component*) {
    Comeca();
    operacao = "N";
    db::Query& cheques = Tela().Q_Cheque_Pre;
    cheque_->mostra_valor = cheques.IsEmpty();
    cheque_->NovoRegistro(cheques);
    RegraQuantidadeCheques();
    Valor_Total_Cheque();
}

void TF_Recebimento_Titulo_Cheque::B_ModificaClick(Component*) {
    db::Query& cheques = Tela().Q_Cheque_Pre;
    if (cheques.IsEmpty())
        return;
    Comeca();
    operacao = "A";
    cheque_->B_Novo.SetEnabled(true);
    cheque_->AlteraRegistro(cheques);
    Valor_Total_Cheque();
}

void TF_Recebimento_Titulo_Cheque::B_ExcluiClick(Component*) {
    db::Query& cheques = Tela().Q_Cheque_Pre;
    if (cheques.IsEmpty())
        return;
    Comeca();
    cheque_->ExcluiCheque(cheques);
    RegraQuantidadeCheques();
    Valor_Total_Cheque();
}

void TF_Recebimento_Titulo_Cheque::B_ModificaLinhaClick(Component*) {
    db::Query& linhas = Tela().Q_Recebimento_Titulo;
    if (linhas.IsEmpty())
        return;
    Comeca();
    linha_->AlteraRegistro(linhas);
    AtualizaTotalLinhas();
}

void TF_Recebimento_Titulo_Cheque::B_ExcluiLinhaClick(Component*) {
    db::Query& linhas = Tela().Q_Recebimento_Titulo;
    if (linhas.IsEmpty())
        return;
    Comeca();
    linha_->ExcluiLinha(linhas);
    AtualizaTotalLinhas();
    RegraQuantidadeCheques();
}

void TF_Recebimento_Titulo_Cheque::B_OKClick(Component* Sender) {
    db::Query& linhas = Tela().Q_Recebimento_Titulo;
    db::Query& cheques = Tela().Q_Cheque_Pre;
    const Currency somaLinhas = velta::settlement::SomaCampo(linhas, "VALOR_LIQUIDO");
    const Currency somaCheques = velta::settlement::SomaCampo(cheques, "VALOR");
    if (rtl::FormatFloat(",##0.00", somaLinhas.ToDouble()) !=
        rtl::FormatFloat(",##0.00", somaCheques.ToDouble())) {
        MessageBox(
            "Valores do(s) Recebimento(s) e do(s) Cheque(s) não podem ser diferentes "
            "!\rProcessamento Cancelado.",
            kAdvertenciaCheque, MB_OK | MB_ICONWARNING);
        return;
    }
    Comeca();
    try {
        Grava();
    } catch (const velta::settlement::ETituloAlterado& e) {
        // Nothing of the run is kept; the list shows what the other
        // workstation did.
        MessageBox(e.Message(), kAdvertenciaCheque, MB_OK | MB_ICONWARNING);
        B_CancelaClick(Sender);
        Tela().Reativa_Sql();
        return;
    }
    trabalho_->ponto.Keep();
    trabalho_.reset();
    linhas.CancelUpdates();
    Tela().Reativa_Sql();
    TFilter::B_OKClick(Sender);
}

// One receipt per line, each linked to every cheque, and the titles'
// settlement in step with them: all of it or none (a failure leaves the
// cheques and the dialog as they were).
void TF_Recebimento_Titulo_Cheque::Grava() {
    db::Query& linhas = Tela().Q_Recebimento_Titulo;
    db::Query& cheques = Tela().Q_Cheque_Pre;
    db::Database& banco = linhas.GetDatabase();
    db::Database::Savepoint ponto(banco);
    linhas.DisableControls();
    cheques.DisableControls();
    struct Religa {
        db::Query& a;
        db::Query& b;
        ~Religa() {
            a.First();
            b.First();
            a.EnableControls();
            b.EnableControls();
        }
    } religa{linhas, cheques};
    std::vector<double> titulos;
    for (linhas.First(); !linhas.Eof(); linhas.Next())
        titulos.push_back(linhas.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat());
    Tela().ConfereMostrados(titulos);
    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
        const double id = ProximoValorSequencia("velta_fin.sq_recebimento_titulo_cheque");
        db::Params p;
        p.CreateParam("ID_RECEBIMENTO_TITULO_CHEQUE").SetAsFloat(id);
        for (const char* c :
             {"SEQUENCIAL_TITULO_RECEBER", "CONTA_ACRESCIMO1", "CODIGO_TIPO_BAIXA", "VALOR_BRUTO",
              "VALOR_LIQUIDO", "ACRESCIMO1", "ACRESCIMO2", "DESCONTO1", "DESCONTO2",
              "CONTA_ACRESCIMO2", "CONTA_DESCONTO1", "CONTA_DESCONTO2"}) {
            const db::Field& f = linhas.FieldByName(c);
            p.CreateParam(c).SetAsFloat(f.IsNull() ? 0 : f.AsFloat());
        }
        p.CreateParam("DATA").SetAsDateTime(std::floor(linhas.FieldByName("DATA").AsDateTime()));
        banco.ExecSQL(
            "INSERT /*PRG#4327*/ INTO VELTA_FIN.RECEBIMENTO_TITULO_CHEQUE"
            " (ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_TITULO_RECEBER, CONTA_ACRESCIMO1,"
            " CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1,"
            " DESCONTO2, DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2, USUARIO,"
            " DATA_CRIACAO)"
            " VALUES (:ID_RECEBIMENTO_TITULO_CHEQUE, :SEQUENCIAL_TITULO_RECEBER, :CONTA_ACRESCIMO1,"
            " :CODIGO_TIPO_BAIXA, :VALOR_BRUTO, :VALOR_LIQUIDO, :ACRESCIMO1, :ACRESCIMO2,"
            " :DESCONTO1, :DESCONTO2, :DATA, :CONTA_ACRESCIMO2, :CONTA_DESCONTO1,"
            " :CONTA_DESCONTO2, USER, SYSDATE)",
            p);
        for (cheques.First(); !cheques.Eof(); cheques.Next()) {
            db::Params l;
            l.CreateParam("ID_RECEBIMENTO_TITULO_CHEQUE").SetAsFloat(id);
            l.CreateParam("SEQUENCIAL_CHEQUE_PRE")
                .SetAsFloat(cheques.FieldByName("SEQUENCIAL_CHEQUE_PRE").AsFloat());
            banco.ExecSQL(
                "INSERT /*PRG#4327*/ INTO VELTA_FIN.LINK_RECEBIMENTO_CHEQUE"
                " (ID_LINK_RECEBIMENTO_CHEQUE, ID_RECEBIMENTO_TITULO_CHEQUE, ID_CHEQUE_PRE)"
                " SELECT VELTA_FIN.SQ_LINK_RECEBIMENTO_CHEQUE.NEXTVAL,"
                " :ID_RECEBIMENTO_TITULO_CHEQUE, :SEQUENCIAL_CHEQUE_PRE FROM DUAL",
                l);
        }
        db::Params t;
        t.CreateParam("titulo").SetAsFloat(
            linhas.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat());
        banco.ExecSQL("BEGIN VELTA_FIN.PKG_TITULO_RECEBER.ATUALIZA_BAIXA(:titulo); END;", t);
    }
    ponto.Keep();
}

void TF_Recebimento_Titulo_Cheque::B_CancelaClick(Component* Sender) {
    TFilter::B_CancelaClick(Sender);
    trabalho_.reset();
    Cancelar_Operacao();
}

void TF_Recebimento_Titulo_Cheque::Cancelar_Operacao() {
    db::Query& linhas = Tela().Q_Recebimento_Titulo;
    db::Query& cheques = Tela().Q_Cheque_Pre;
    // The work was undone in the database: the lists follow it.
    linhas.CancelUpdates();
    if (linhas.Active())
        linhas.Close();
    cheques.CancelUpdates();
    if (cheques.Active()) {
        cheques.Close();
        cheques.Open();
    }
}

VELTA_REGISTER_FORM(TF_Recebimento_Titulo_Cheque)
