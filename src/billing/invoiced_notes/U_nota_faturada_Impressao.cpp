// The print buttons of the invoiced-notes screen: the chosen notes go to key
// 0 of the key list or to the screen's clausula_in by their company's line of
// business, the order and title values are compared, the first form number
// is asked under form control, and the routine named in configuration is
// called with the address of F_Nota_Faturada; in an NF-e plant the notes go
// to the electronic hand-off, and in production those without fiscal
// validity to their document report.

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "billing/DialogoGlobal.h"
#include "billing/console/U_Faturamento.h"
#include "billing/console/U_Faturamento_Mensagem.h"
#include "billing/invoiced_notes/U_Numero_Nota.h"
#include "billing/invoiced_notes/U_nota_faturada.h"
#include "edoc/nfe_file/U_NFe.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "framework/global/Lookups.h"
#include "framework/global/PrintByName.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/ReleaseBatch.h"

using namespace velta;
using namespace velta::ui;

namespace {

// Exact, case-sensitive match on two lines of business. The answer decides two things below:
// whether a note goes to the key list or to clausula_in, and whether form numbers count per series
// and species or come from the company's sequence table.
bool RamoPorGrupo(const std::string& ramo) {
    return ramo == "FRIG" || ramo == "SOAP";
}

// Controls of the list switched off for the walk over the selection, and
// the list back on its row afterwards. What follows the list's row (the
// buttons' states) follows it once, when the list is back on its row, not
// at every selected note of the walk.
class PercorreSelecao {
public:
    // The handler is moved out before AfterScroll is set to null, and the bookmark is taken before
    // the first move. The members are initialised in their declared order, so keep the two orders
    // alike.
    explicit PercorreSelecao(db::Query& q)
        : q_(q), marca_(q.GetBookmark()), aoRolar_(std::move(q.AfterScroll)) {
        q_.AfterScroll = nullptr;
        q_.DisableControls();
    }
    // Runs on the normal end of the walk and also when the caller returns or throws in the middle
    // of it. The handler goes back before GotoBookmark, so that this one move fires it, and the
    // controls come on last. Errors of the move are swallowed because an exception leaving a
    // destructor would end the program.
    ~PercorreSelecao() {
        q_.AfterScroll = std::move(aoRolar_);
        try {
            if (q_.Active() && q_.BookmarkValid(marca_))
                q_.GotoBookmark(marca_);
        } catch (...) {
        }
        q_.EnableControls();
    }
    // A copy would put the handler back twice and call EnableControls more often than
    // DisableControls.
    PercorreSelecao(const PercorreSelecao&) = delete;
    PercorreSelecao& operator=(const PercorreSelecao&) = delete;

private:
    db::Query& q_;
    db::Bookmark marca_;
    db::Dataset::Event aoRolar_;
};

// The number the next form would get (read without a lock: the print
// routine locks when it numbers).
double NumeroProposto(TF_Nota_Faturada& f, double empresa) {
    db::Params p;
    std::string sql;
    // Without NF-e, or with NF-e in environment 2, the number comes from the tables here;
    // otherwise the database function gerar_numero_nfe gives it.
    if (f.utiliza_nfe == 0 || (f.utiliza_nfe == 1 && f.tipo_ambiente == 2)) {
        if (RamoPorGrupo(
                RamoAtividadeEmpresa(f.Q_Nota_Fiscal.FieldByName("CODIGO_EMPRESA").AsFloat()))) {
            // One above the highest number of the same series, species and company: with 1520 as
            // the highest it gives 1521, and with no note yet nvl turns the null into 0 and the
            // answer is 1. Series and species come from the row the list is on, the company from
            // the argument.
            sql = framework::SqlLines({"Select /*PRG#4492*/ nvl(max(Nota_Saida), 0) + 1 Nota_Saida",
                                       "  from velta_mat.nota_saida", " where serie = :serie",
                                       "   and especie = :especie",
                                       "   and codigo_empresa = :empresa"});
            p.CreateParam("serie").SetValue(f.Q_Nota_Fiscal.FieldByName("SERIE_CATEGORIA").Value());
            p.CreateParam("especie").SetValue(
                f.Q_Nota_Fiscal.FieldByName("ESPECIE_CATEGORIA").Value());
            p.CreateParam("empresa").SetAsFloat(empresa);
        } else {
            sql =
                "Select /*PRG#4492*/ nvl(max(Sequencia_Nota), 0) + 1 Nota_Saida from "
                "Velta_Mat.Nota_Saida_Sequencia  Where Codigo_Empresa = :empresa ";
            p.CreateParam("empresa").SetAsFloat(empresa);
        }
    } else {
        sql =
            " Select /*PRG#4492*/ velta_mat.gerar_numero_nfe(:codigo_empresa,'NS') Nota_Saida "
            "   from dual ";
        p.CreateParam("codigo_empresa").SetAsFloat(empresa);
    }
    const auto linha = framework::FirstRow(sql, p);
    // An empty result falls back to 1, the same number a company without notes gets.
    return linha ? linha->values[0].AsFloat() : 1;
}

}  // namespace

void TF_Nota_Faturada::b_imprime_notaClick(Component* Sender) {
    (void)Sender;
    ImprimeNotasSelecionadas(NomeRotinaConfigurada("imprime_nota_saida"));
}

// Works in two stages. The walk over the selection only gathers keys and compares values, so a
// return from it leaves nothing printed; the number is then settled and the notes go out. The
// gathered lists are members and stay filled after a return, which is why each run starts by
// clearing them.
void TF_Nota_Faturada::ImprimeNotasSelecionadas(const std::string& rotina) {
    // The current row must be one of the chosen notes, because the number step further down reads
    // company, series and species from that row and not from the selection.
    if (DBGrid1.SelectedRows().empty() || !DBGrid1.CurrentRowSelected()) {
        MessageDlg("ATENÇÃO: É necessário selecionar a(s) nota(s) !", MsgDlgType::mtInformation,
                   mbOK);
        DBGrid1.SetFocus();
        return;
    }
    bool relatorioDocumento = false;
    // clausula_in and key 0 are also filled by the trade-bill button, so what an earlier click
    // left there has to go first.
    clausula_in.clear();
    notasNFe_.clear();
    LimpaClausulaIn(0);
    {
        // The inner block ends this object before the number dialog is created, so the list is
        // back on the user's row when the number step reads it.
        PercorreSelecao percurso(Q_Nota_Fiscal);
        // The line of business of each company of the selection, read once.
        std::vector<std::pair<double, bool>> ramos;
        auto porGrupoDe = [&ramos](double empresa) {
            for (const auto& [codigo, porGrupo] : ramos)
                if (codigo == empresa)
                    return porGrupo;
            ramos.emplace_back(empresa, RamoPorGrupo(RamoAtividadeEmpresa(empresa)));
            return ramos.back().second;
        };
        // Walks its own copy of the bookmarks, so that moving the dataset cannot disturb the
        // vector being read.
        const std::vector<db::Bookmark> selecao = DBGrid1.SelectedRows();
        for (const db::Bookmark& marca : selecao) {
            Q_Nota_Fiscal.GotoBookmark(marca);
            const std::string situacao = Q_Nota_Fiscal.FieldByName("DESCRICAO_SITUACAO").AsString();
            // Skipped before anything is gathered: such a note reaches neither key list, nor the
            // electronic list, nor the value comparison.
            if (situacao == "Cancelada" || situacao == "Denegada")
                continue;
            const double chave = Q_Nota_Fiscal.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat();
            const bool porGrupo = porGrupoDe(Q_Nota_Fiscal.FieldByName("CODIGO_EMPRESA").AsFloat());
            // Each note goes to exactly one of the two places, and a selection over several
            // companies can fill both. The text form is a bare list such as "101,102,205", with
            // the comma put only before the second and later keys.
            if (porGrupo) {
                InsereClausulaIn(0, chave);
            } else {
                if (!clausula_in.empty())
                    clausula_in += ",";
                clausula_in += rtl::FloatToStr(chave);
            }
            const int semValidade = static_cast<int>(
                Q_Nota_Fiscal.FieldByName("GERA_DOC_SEM_VALIDADE_FISCAL").AsFloat());
            // Environment 2 hands over each note that was not skipped; environment 1 only those
            // with the flag at 0, while a flag of 1 asks for the document report instead. Without
            // NF-e the list stays empty.
            if ((utiliza_nfe == 1 && tipo_ambiente == 2) ||
                (utiliza_nfe == 1 && tipo_ambiente == 1 && semValidade == 0)) {
                notasNFe_.push_back(static_cast<int>(chave));
            }
            if (utiliza_nfe == 1 && tipo_ambiente == 1 && semValidade == 1)
                relatorioDocumento = true;

            if (porGrupo && Q_Nota_Fiscal.FieldByName("CODIGO_PAIS").AsString() == "55" &&
                Q_Nota_Fiscal.FieldByName("OPERACAO_PEDIDO").AsString() != "B" &&
                Q_Nota_Fiscal.FieldByName("EXISTE_TITULO").AsFloat() != 0) {
                // Both queries take the order's key, and are closed first so that Open runs them
                // again with this note's value.
                for (db::Query* q : {&Q_ConferePedido, &Q_ConfereTitulo}) {
                    q->Close();
                    q->ParamByName("sequencial_pedido")
                        .SetValue(Q_Nota_Fiscal.FieldByName("SEQUENCIAL_PEDIDO").Value());
                    q->Open();
                }
                const rtl::Currency pedido =
                    rtl::CurrencyOf(Q_ConferePedido.FieldByName("VALOR_1").Value());
                const rtl::Currency titulo =
                    rtl::CurrencyOf(Q_ConfereTitulo.FieldByName("VALOR_1").Value());
                // Compared as Currency and not as double, so that a binary rounding residue does
                // not make equal amounts look different.
                if (pedido != titulo) {
                    DialogoGlobal<TF_Faturamento_Mensagem> mensagem(F_Faturamento_Mensagem, this);
                    const std::string valorTitulo =
                        rtl::FormatFloat("###,###,##0.00", titulo.ToDouble());
                    mensagem->Label1.SetCaption(
                        "O Valor do Pedido " +
                        Q_Nota_Fiscal.FieldByName("SEQUENCIAL_PEDIDO").AsString() + " (R$ " +
                        rtl::FormatFloat("###,###,##0.00", pedido.ToDouble()) + ") não confere ");
                    // With the parameter at 1 the message only informs: BitBtn3 is hidden and
                    // BitBtn2 becomes the exit button. With another value, or with no parameter
                    // row, it asks whether to go on.
                    if (!Q_Parametros.IsEmpty() &&
                        Q_Parametros.FieldByName("TRAVAR_FAT_VALOR_DIVERGENTE").AsFloat() == 1) {
                        mensagem->Label2.SetCaption("com o valor do Título (R$ " + valorTitulo +
                                                    ")!");
                        mensagem->BitBtn3.SetVisible(false);
                        mensagem->BitBtn2.SetCaption("&Sair");
                        mensagem->BitBtn2.SetLeft(240);
                        // The font is changed in a local copy, so it takes effect only through
                        // SetFont.
                        velta::ui::Font f = mensagem->BitBtn2.Font();
                        f.FontColor = clBlack;
                        mensagem->BitBtn2.SetFont(f);
                    } else {
                        mensagem->Label2.SetCaption("com o valor do Título (R$ " + valorTitulo +
                                                    ")! Deseja continuar?");
                        mensagem->BitBtn2.SetLeft(320);
                        velta::ui::Font f = mensagem->BitBtn2.Font();
                        f.FontColor = clRed;
                        mensagem->BitBtn2.SetFont(f);
                    }
                    mensagem->ShowModal();
                    // One refused note ends the whole run, including the notes already walked.
                    if (!mensagem->confirma)
                        return;
                }
            }
        }
    }

    DialogoGlobal<TF_Numero_Nota> numero(F_Numero_Nota, this);
    if (controla_formulario > 0) {
        const double empresa = EmpresaConsole();
        v_numero_aux = NumeroProposto(*this, empresa);
        numero->ShowModal();
        // The typed text becomes numero_nota_inicial, which the electronic hand-off below uses as
        // its first number.
        if (!rtl::TryStrToFloat(rtl::Trim(v_aux), numero_nota_inicial)) {
            MessageDlg("Número Inválido!", MsgDlgType::mtWarning, mbOK);
            return;
        }
        if (numero->ok && (utiliza_nfe == 0 || (utiliza_nfe == 1 && tipo_ambiente == 2))) {
            // Asks only when the typed number differs from the proposed one: with 1521 proposed,
            // 1521 passes straight on and 1530 needs a yes.
            if (v_numero_aux != numero_nota_inicial &&
                MessageDlg("A última Nota de Saída impressa foi a " +
                               rtl::FloatToStr(v_numero_aux) +
                               "\r\nConfirma a Impressão da Nota de número: " +
                               rtl::FloatToStr(numero_nota_inicial) + "?",
                           MsgDlgType::mtConfirmation, mbYesNo) != mrYes)
                return;
            // The duplicate check uses the same company, series and species as the proposal for
            // these lines of business; the others are numbered from the sequence table and are not
            // checked here.
            if (RamoPorGrupo(
                    RamoAtividadeEmpresa(Q_Nota_Fiscal.FieldByName("CODIGO_EMPRESA").AsFloat()))) {
                db::Params p;
                p.CreateParam("nota").SetAsFloat(numero_nota_inicial);
                p.CreateParam("empresa").SetAsFloat(empresa);
                p.CreateParam("serie").SetValue(
                    Q_Nota_Fiscal.FieldByName("SERIE_CATEGORIA").Value());
                p.CreateParam("especie").SetValue(
                    Q_Nota_Fiscal.FieldByName("ESPECIE_CATEGORIA").Value());
                if (framework::FirstRow(
                        framework::SqlLines({"Select /*PRG#4492*/ 1 from velta_mat.nota_saida",
                                             " where nota_saida = :nota",
                                             "   and codigo_empresa = :empresa",
                                             "   and serie = :serie", "   and especie = :especie"}),
                        p)) {
                    MessageDlg(" Já existe uma Nota impressa com este mesmo número!",
                               MsgDlgType::mtError, mbOK);
                    return;
                }
            }
        }
    }
    // Without form control the dialog is never shown, and the first test lets the run through
    // without looking at ok.
    if (controla_formulario == 0 || numero->ok) {
        // Environment 1 takes only this branch, a plant without NF-e only the print routine below,
        // and environment 2 both, the hand-off first.
        if (utiliza_nfe == 1 && (tipo_ambiente == 1 || tipo_ambiente == 2)) {
            // The hand-off takes 200 notes at a time: a longer selection
            // goes in runs of 200, each numbered on from the last.
            for (std::size_t inicio = 0; inicio < notasNFe_.size(); inicio += 200) {
                // Zeroed for each run, so a short last run carries no keys of the one before.
                TNronf lista{};
                const std::size_t fim = std::min(notasNFe_.size(), inicio + 200);
                for (std::size_t i = inicio; i < fim; ++i)
                    lista[i - inicio] = notasNFe_[i];
                DialogoGlobal<TF_NFe> nfe(F_NFe, this);
                nfe->Show();
                // With 450 notes and a first number of 1000, the runs hold 200, 200 and 50 notes
                // and start at 1000, 1200 and 1400. Without form control -1 is passed in place of
                // a number.
                nfe->gerarNFe(lista, static_cast<int>(fim - inicio), "F",
                              controla_formulario > 0
                                  ? numero_nota_inicial + static_cast<double>(inicio)
                                  : -1,
                              1);
            }
            // The notes without fiscal validity: their document report.
            if (relatorioDocumento)
                ImprimeDocumentosSemValidade();
        }
        // The run's numbered forms go to the printer a batch at a time, each
        // batch once its numbers are on the disk.
        if (utiliza_nfe == 0 || (utiliza_nfe == 1 && tipo_ambiente == 2))
            textprint::RunInReleaseBatch(
                {&RDprint, &RDprint1, &RDprint2, &RDprint3, &RDprint4},
                [&] { ImprimePorNome(TLocalImpressao::NotaSaida, rotina, &F_Nota_Faturada); });
    }
    // Also reached when the number dialog was left without ok; the early returns above skip it.
    Ativa_Query(RomaneioAtual());
}

void TF_Nota_Faturada::b_imprime_duplicataClick(Component* Sender) {
    (void)Sender;
    if (DBGrid1.SelectedRows().empty()) {
        MessageDlg("ATENÇÃO: É necessário selecionar a(s) duplicata(s) !",
                   MsgDlgType::mtInformation, mbOK);
        return;
    }
    // Both keys and the text list are emptied before the walk, since the loop below only adds to
    // them.
    LimpaClausulaIn(1);
    clausula_in.clear();
    LimpaClausulaIn(0);
    for (const db::Bookmark& marca : DBGrid1.SelectedRows()) {
        Q_Nota_Fiscal.GotoBookmark(marca);
        const double chave = Q_Nota_Fiscal.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat();
        // Key 1 takes each chosen note whatever its line of business, because the Aldroveno query
        // reads its notes from that key alone. Key 0 and clausula_in then share the notes out as
        // in the note printing.
        InsereClausulaIn(1, chave);
        if (RamoPorGrupo(
                RamoAtividadeEmpresa(Q_Nota_Fiscal.FieldByName("CODIGO_EMPRESA").AsFloat()))) {
            InsereClausulaIn(0, chave);
        } else {
            if (!clausula_in.empty())
                clausula_in += ",";
            clausula_in += rtl::FloatToStr(chave);
        }
    }
    // Reset on each click before the routine is called, so that a value left by an earlier run
    // does not carry over.
    VerificouCondEspeciais = false;
    // The lists must be complete by now: the call passes no notes, only the routine's name and the
    // address of the screen pointer.
    ImprimePorNome(TLocalImpressao::Duplicata, NomeRotinaConfigurada("imprime_duplicata"),
                   &F_Nota_Faturada);
}
