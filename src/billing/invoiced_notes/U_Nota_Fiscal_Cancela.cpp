#include "billing/invoiced_notes/U_Nota_Fiscal_Cancela.h"

#include "billing/console/U_Faturamento.h"
#include "billing/invoiced_notes/U_nota_faturada.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/db/Database.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

TF_Nota_Fiscal_Cancela* F_Nota_Fiscal_Cancela = nullptr;
TF_AtualizaObservacaoNota* F_AtualizaObservacaoNota = nullptr;

namespace {

db::Query* Lista() {
    return F_Nota_Faturada != nullptr && F_Nota_Faturada->Q_Nota_Fiscal.Active() &&
                   !F_Nota_Faturada->Q_Nota_Fiscal.IsEmpty()
               ? &F_Nota_Faturada->Q_Nota_Fiscal
               : nullptr;
}

// One piece of work on the list's database in one transaction (the open one
// when there is one): rolled back and raised again on error.
template <class F>
void EmTransacao(db::Database& banco, F&& trabalho) {
    const bool propria = !banco.InTransaction();
    if (propria)
        banco.StartTransaction();
    try {
        trabalho();
        if (propria)
            banco.Commit();
    } catch (...) {
        if (propria && banco.InTransaction())
            banco.Rollback();
        throw;
    }
}

}  // namespace

TF_Nota_Fiscal_Cancela::TF_Nota_Fiscal_Cancela(Component* AOwner)
    : TFilter(AOwner, "F_Nota_Fiscal_Cancela") {
    SetCaption("Cancelamento de Nota Fiscal de Saída");
    SetBounds(0, 0, 600, 170);
    Label1.SetParent(this);
    Label1.SetCaption("Motivo do Cancelamento");
    Edit1.SetParent(this);
    Edit1.SetWidth(380);
    CheckBox1.SetParent(this);
    CheckBox1.SetCaption("Gerar uma nova nota para re-impressão");
    CheckBox1.SetWidth(300);
    Q_Nota.SQL().SetText(
        SqlLines({"SELECT /*PRG# 4497*/ * FROM velta_mat.nota_saida",
                  " WHERE sequencial_pedido = :sequencial_pedido", "   AND situacao <> 'C'"}));
    OnShow = Bind(this, &TF_Nota_Fiscal_Cancela::FormShow);
    B_OK.OnClick = Bind(this, &TF_Nota_Fiscal_Cancela::B_OKClick);
}

TF_Nota_Fiscal_Cancela::~TF_Nota_Fiscal_Cancela() {
    if (F_Nota_Fiscal_Cancela == this)
        F_Nota_Fiscal_Cancela = nullptr;
}

void TF_Nota_Fiscal_Cancela::FormShow(Component*) {
    db::Query* lista = Lista();
    const std::string metodo = rtl::VarToStr(ValorConfiguracao("calculo_faturamento"));
    CheckBox1.SetEnabled(lista != nullptr && lista->FieldByName("SITUACAO").AsString() == "I" &&
                         metodo != "METODO_B" && metodo != "METODO_H");
}

void TF_Nota_Fiscal_Cancela::B_OKClick(Component* Sender) {
    TFilter::B_OKClick(Sender);
    db::Query* lista = Lista();
    if (lista == nullptr)
        return;
    if (MessageBox("Confirma o cancelamento da Nota de Saida!", ".:: Confirmação ::.",
                   MB_YESNO | MB_ICONINFORMATION) != IDYES)
        return;
    const std::string metodo = rtl::VarToStr(ValorConfiguracao("calculo_faturamento"));
    const std::string ramo = RamoAtividadeEmpresa(lista->FieldByName("CODIGO_EMPRESA").AsFloat());
    const bool simples = ramo != "FRIG" && ramo != "SOAP" && ramo != "AGRI" && metodo != "METODO_B";
    const bool marchant = F_Nota_Faturada->CargaMarchant();
    const bool reimprimir = CheckBox1.Checked();
    const rtl::Variant pedido = lista->FieldByName("SEQUENCIAL_PEDIDO").Value();
    const rtl::Variant nota = lista->FieldByName("SEQUENCIAL_NOTA_SAIDA").Value();
    EmTransacao(lista->GetDatabase(), [&] {
        db::Params m;
        m.CreateParam("mensagem").SetAsString(Edit1.Text());
        m.CreateParam("sequencial").SetValue(nota);
        framework::Execute(SqlLines({"Update /*PRG# 4497*/ velta_mat.nota_saida ",
                                     "   set Observacoes_Livros_Fiscais = :mensagem ",
                                     " where sequencial_nota_saida = :sequencial "}),
                           m);
        if (!simples) {
            db::Params c;
            c.CreateParam("SEQUENCIAL_PEDIDO").SetValue(pedido);
            c.CreateParam("SEQUENCIAL_NOTA_SAIDA").SetValue(nota);
            c.CreateParam("REIMPRIMIR_NOTA").SetAsInteger(reimprimir ? 1 : 0);
            framework::Execute(
                SqlLines({" BEGIN /*PRG# 4497*/ ",
                          " VELTA_VEN.PKG_PEDIDO.CANCELAR_NOTA_SAIDA(:SEQUENCIAL_PEDIDO, "
                          ":SEQUENCIAL_NOTA_SAIDA, :REIMPRIMIR_NOTA); ",
                          " END; "}),
                c);
            if (!reimprimir && marchant) {
                db::Params l;
                l.CreateParam("nota").SetValue(nota);
                framework::Execute(
                    SqlLines({"BEGIN /*PRG# 4497*/", "  UPDATE VELTA_VEN.ITEM_PEDIDO_LOTE",
                              "     SET DISTRIBUIDO = 0, ID_ITEM_SAIDA_PRODUTO = NULL",
                              "   WHERE DISTRIBUIDO = 1",
                              "     AND ID_ITEM_SAIDA_PRODUTO IN (SELECT "
                              "I.SEQUENCIAL_ITEM_SAIDA_PRODUTO",
                              "           FROM VELTA_VEN.ITEM_SAIDA_PRODUTO I",
                              "          WHERE I.SEQUENCIAL_NOTA_SAIDA = :nota);", "END;"}),
                    l);
            }
        }
        bool marcaPedido = simples && !marchant;
        if (!marcaPedido) {
            Q_Nota.Close();
            Q_Nota.ParamByName("sequencial_pedido").SetValue(pedido);
            Q_Nota.Open();
            marcaPedido = Q_Nota.IsEmpty();
            Q_Nota.Close();
        }
        if (marcaPedido) {
            db::Params o;
            o.CreateParam("parametro").SetAsInteger(reimprimir ? 1 : 0);
            o.CreateParam("sequencial").SetValue(pedido);
            framework::Execute(
                SqlLines({"Begin /*PRG# 4497*/ ", "Update velta_ven.pedido ",
                          "   set situacao = 'C', ", "       reimprimir_nota = :parametro ",
                          " where sequencial_pedido = :sequencial ; ", "End; "}),
                o);
        }
    });
    MessageBox("Cancelamento Concluído!", ".:: Informação ::.", MB_OK | MB_ICONINFORMATION);
}

TF_AtualizaObservacaoNota::TF_AtualizaObservacaoNota(Component* AOwner)
    : TFilter(AOwner, "F_AtualizaObservacaoNota") {
    SetCaption("Atualizar Observação das Notas ");
    SetBounds(0, 0, 460, 260);
    GroupBox1.SetParent(this);
    GroupBox1.SetCaption("Observação Corpo");
    Memo1.SetParent(&GroupBox1);
    Memo1.SetHeight(100);
    Label1.SetParent(this);
    Label1.SetCaption("Opção");
    AdrockRadioButton1.SetParent(this);
    AdrockRadioButton1.SetCaption("Sobrepor");
    AdrockRadioButton1.SetChecked(true);
    AdrockRadioButton2.SetParent(this);
    AdrockRadioButton2.SetCaption("Acrescentar");
    OnShow = Bind(this, &TF_AtualizaObservacaoNota::FormShow);
    B_OK.OnClick = Bind(this, &TF_AtualizaObservacaoNota::B_OKClick);
}

TF_AtualizaObservacaoNota::~TF_AtualizaObservacaoNota() {
    if (F_AtualizaObservacaoNota == this)
        F_AtualizaObservacaoNota = nullptr;
}

void TF_AtualizaObservacaoNota::FormShow(Component*) {
    db::Query* lista = Lista();
    if (lista != nullptr && !lista->FieldByName("OBSERVACOES_CORPO").IsNull())
        Memo1.SetText(lista->FieldByName("OBSERVACOES_CORPO").AsString());
}

void TF_AtualizaObservacaoNota::B_OKClick(Component* Sender) {
    db::Query* lista = Lista();
    if (lista != nullptr) {
        DBGrid& grade = F_Nota_Faturada->DBGrid1;
        const std::vector<db::Bookmark> linhas = grade.SelectedRows();
        // Every selected note in one transaction: all of them or none.
        EmTransacao(lista->GetDatabase(), [&] {
            for (const db::Bookmark& b : linhas) {
                lista->GotoBookmark(b);
                if (lista->FieldByName("SITUACAO").AsString() != "G")
                    continue;
                const std::string texto =
                    AdrockRadioButton1.Checked()
                        ? Memo1.Text()
                        : lista->FieldByName("OBSERVACOES_CORPO").AsString() + " " + Memo1.Text();
                db::Params p;
                p.CreateParam("OBSERVACOES_CORPO").SetAsString(texto);
                p.CreateParam("SEQUENCIAL_NOTA_SAIDA")
                    .SetValue(lista->FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
                framework::Execute(SqlLines({"UPDATE /*PRG#6320*/ VELTA_MAT.NOTA_SAIDA", "SET",
                                             "OBSERVACOES_CORPO = :OBSERVACOES_CORPO", "WHERE",
                                             "SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"}),
                                   p);
            }
        });
    }
    TFilter::B_OKClick(Sender);
}

VELTA_REGISTER_FORM(TF_Nota_Fiscal_Cancela)
VELTA_REGISTER_FORM(TF_AtualizaObservacaoNota)
