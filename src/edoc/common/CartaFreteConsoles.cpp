/*
 * Prints freight letters for the selected CT-e, telling first prints from reprints, and records
 * the prints that count. ImprimirCartasFrete sorts the CT-e into key lists 5 and 6, reopens the
 * two queries of the shared TCartaFrete, prints the new letters and passes the others to
 * ReimprimirCartasFrete. Print rows are inserted under a savepoint before the job starts and
 * survive only if the job reports success. GerarNotasEntradaCartasFrete relies on those rows, so
 * it has to run after printing, while the two queries are still open.
 */
#include "edoc/common/CartaFreteConsoles.h"

#include <set>
#include <string>

#include "edoc/kit/freight/U_eDoc_Nativo_CartaFrete.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "framework/global/Lookups.h"
#include "platform/db/Database.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"

using namespace velta;
using namespace velta::ui;

namespace {

// The reprint question with its draft check box ("Modo Rascunho.", ticked).
class TMessageForm : public Form {
    VELTA_UI_CLASS("TMessageForm")
public:
    TMessageForm(Component* owner, const std::string& texto) : Form(owner, "MessageForm") {
        SetCaption("Reimpressão de Carta frete");
        SetPosition(Position::poScreenCenter);
        SetBounds(0, 0, 420, 150);
        lblMensagem.SetParent(this);
        lblMensagem.SetCaption(texto);
        lblMensagem.SetBounds(8, 12, 400, 40);
        chkRascunho.SetParent(this);
        chkRascunho.SetCaption("Modo Rascunho.");
        chkRascunho.SetBounds(8, 100, 300, 17);
        // Ticked from the start, so a plain Yes gives a draft, which leaves no print row; a valid
        // second copy takes a deliberate untick.
        chkRascunho.SetChecked(true);
        Yes.SetParent(this);
        Yes.SetCaption("&Yes");
        Yes.SetModalResult(mrYes);
        Yes.SetDefault(true);
        Yes.SetBounds(240, 60, 75, 25);
        No.SetParent(this);
        No.SetCaption("&No");
        No.SetModalResult(mrNo);
        No.SetCancel(true);
        No.SetBounds(320, 60, 75, 25);
    }
    Label lblMensagem{this, "Message"};
    CheckBox chkRascunho{this, "chkRascunho"};
    Button Yes{this, "Yes"};
    Button No{this, "No"};
};

// The letters of a list, once each (a letter has a row per driver and cargo
// row of its CT-e).
std::set<double> Cartas(db::Query& lista) {
    std::set<double> cartas;
    for (lista.First(); !lista.Eof(); lista.Next())
        cartas.insert(lista.FieldByName("SEQUENCIAL_CARTA_FRETE").AsFloat());
    // The cursor goes back to the first row because the print that follows works on the same
    // query.
    lista.First();
    return cartas;
}

// The letters of `origem` printed; their print rows kept only when the job
// was handed to the queue.
void ImprimirRegistrando(TCartaFrete& carta, db::DataSource& origem, db::Query& lista,
                         bool p_imprimir) {
    // The rows are written first, so an insert that fails stops the job before anything is
    // printed. Leaving the scope without Keep, by a false answer or an exception, undoes them.
    // `lista` must be the query behind `origem`, or the recorded letters would not be the printed
    // ones.
    db::Database::Savepoint unidade(framework::DataBase());
    for (const double c : Cartas(lista))
        RegistrarEmissaoCartaFrete(c);
    if (carta.imprimir(origem, p_imprimir))
        unidade.Keep();
}

}  // namespace

void ImprimirCartasFrete(TCartaFrete& carta, db::Query& selecao, bool p_imprimir) {
    if (selecao.IsEmpty()) {
        MessageDlg("Nenhum Documento Selecionado para ser Impresso!", MsgDlgType::mtWarning, mbOK);
        // Abort leaves by exception, so the caller's remaining steps are skipped too; the warning
        // above has already told the user why.
        rtl::Abort();
    }
    {
        // The savepoint makes filling the key lists all or nothing: an error halfway through the
        // selection leaves neither list partly filled.
        db::Database::Savepoint unidade(framework::DataBase());
        for (selecao.First(); !selecao.Eof(); selecao.Next()) {
            // Only emission form 1 requires the situation "A"; a CT-e in another form passes
            // whatever its situation. A refused CT-e is left out and the rest of the selection
            // goes on.
            if (selecao.FieldByName("SITUACAO").AsString() != "A" &&
                selecao.FieldByName("FORMA_EMISSAO").AsInteger() == 1) {
                MessageDlg("O CT-e " + selecao.FieldByName("NUMERO_DOCUMENTO").AsString() +
                               " Não esta com situação Autorizada! Por favor Verifique.",
                           MsgDlgType::mtWarning, mbOK);
                continue;
            }
            InsereClausulaIn(selecao.FieldByName("IMPRESSA").AsInteger() == 1 ? 5 : 6,
                             selecao.FieldByName("ID_CTE").Value());
        }
        unidade.Keep();
    }
    // Closing and opening again makes both queries run against the key lists just filled. Both are
    // opened before the first job starts.
    carta.Q_CartaFreteImpressa.Close();
    carta.Q_CartaFreteImpressa.Open();
    carta.Q_CartaFrete.Close();
    carta.Q_CartaFrete.Open();
    if (!carta.Q_CartaFrete.IsEmpty()) {
        // A first print is always a valid copy, whatever the last reprint
        // showed.
        carta.exibirSemValor(false);
        ImprimirRegistrando(carta, carta.DS_CartaFrete, carta.Q_CartaFrete, p_imprimir);
    }
    if (!carta.Q_CartaFreteImpressa.IsEmpty())
        ReimprimirCartasFrete(carta, p_imprimir);
}

// There are three outcomes. Without the second-copy right a draft is printed with no question
// asked; with it, the user's answer leads to a draft or to a valid copy. Only the valid copy goes
// through ImprimirRegistrando and adds print rows.
void ReimprimirCartasFrete(TCartaFrete& carta, bool p_imprimir) {
    db::Query& lista = carta.Q_CartaFreteImpressa;
    db::Query permissao;
    permissao.SQL().SetText(
        "SELECT 1 FROM VELTA_FIS.Parametros_Usuario_2via\n"
        "WHERE usuario = trim(user)");
    permissao.Open();
    // The right is the mere existence of a row for the database user; no column of it is read.
    if (permissao.IsEmpty()) {
        carta.exibirSemValor(true);
        carta.imprimir(carta.dsCartaFreteImpressa, p_imprimir);
        return;
    }
    std::string numeros;
    // The set only filters repeats, so the numbers keep the order of the list: rows 12, 12, 15
    // give "12, 15".
    std::set<double> vistos;
    for (lista.First(); !lista.Eof(); lista.Next()) {
        const double n = lista.FieldByName("NUMERO_CARTA_FRETE").AsFloat();
        if (vistos.insert(n).second)
            numeros += (numeros.empty() ? "" : ", ") + rtl::FormatFloat("#0", n);
    }
    lista.First();
    auto dialogo = Make<TMessageForm>("Carta Frete  Nº [" + numeros + "] já impressa.\r" +
                                      "Deseja reimprimir?");
    // Any result other than mrYes, including a dialog closed in another way, cancels the reprint
    // without a trace.
    if (dialogo->ShowModal() != mrYes)
        return;
    if (dialogo->chkRascunho.Checked()) {
        carta.exibirSemValor(true);
        carta.imprimir(carta.dsCartaFreteImpressa, p_imprimir);
        return;
    }
    // The mark stays on `carta` between calls, so it has to be cleared here in case an earlier
    // draft set it.
    carta.exibirSemValor(false);
    ImprimirRegistrando(carta, carta.dsCartaFreteImpressa, lista, p_imprimir);
}

// There is no commit here: the row belongs to the caller's transaction, and the savepoint in
// ImprimirRegistrando decides whether it stays.
void RegistrarEmissaoCartaFrete(double sequencial_carta_frete) {
    db::Query q;
    q.SQL().SetText(
        "INSERT INTO VELTA_FIS.CTE_CARTA_FRETE_EMISSAO (ID_CTE_CARTA_FRETE_EMISSAO,\n"
        "       ID_CTE_CARTA_FRETE, SEQUENCIAL_CARTA_FRETE, USUARIO, DATA)\n"
        "VALUES (:id_cte_carta_frete_emissao, :sequencial_carta_frete, "
        ":sequencial_carta_frete, USER,\n"
        "        SYSDATE)");
    q.ParamByName("id_cte_carta_frete_emissao")
        .SetAsFloat(ProximoValorSequencia("VELTA_FIS.SQ_CTE_CARTA_FRETE_EMISSAO"));
    q.ParamByName("sequencial_carta_frete").SetAsFloat(sequencial_carta_frete);
    q.ExecSQL();
}

void GerarNotasEntradaCartasFrete(TCartaFrete& carta) {
    // Only letters printed for real carry a note: a previewed letter has no
    // print row yet.
    auto gerar = [](db::Query& lista) {
        // A list that was never opened is passed over, so the function can be called when only one
        // of the two has been used, or neither.
        if (!lista.Active() || lista.IsEmpty())
            return;
        std::set<double> feitas;
        for (lista.First(); !lista.Eof(); lista.Next()) {
            const rtl::Variant sequencial = lista.FieldByName("SEQUENCIAL_CARTA_FRETE").Value();
            // The letter is marked before the lookups, so its further rows cost no query, whether
            // it got a note or was passed over.
            if (!feitas.insert(sequencial.AsFloat()).second)
                continue;
            if (RetornaValorCampo("VELTA_FIS.CTE_CARTA_FRETE_EMISSAO", "ID_CTE_CARTA_FRETE_EMISSAO",
                                  "SEQUENCIAL_CARTA_FRETE", "", sequencial)
                    .IsNull())
                continue;
            // A letter that already has an inbound note is left alone, which lets the whole
            // function be repeated without a second note.
            if (!RetornaValorCampo("velta_mat.nota_entrada", "sequencial_nota_entrada",
                                   "sequencial_carta_frete", "", sequencial)
                     .IsNull())
                continue;
            db::Query q;
            q.SQL().SetText(
                "BEGIN\n"
                "  VELTA_FIS.PKG_CTE.gerar_nota_entrada_carta_frete(:id_cte);\n"
                "END;");
            // The package works by CT-e, so it receives the ID_CTE of the first row found for the
            // letter.
            q.ParamByName("id_cte").SetValue(lista.FieldByName("ID_CTE").Value());
            q.ExecSQL();
        }
        lista.First();
    };
    gerar(carta.Q_CartaFrete);
    gerar(carta.Q_CartaFreteImpressa);
}
