// "Desfazer Faturamento" of the load page: the database takes the marked
// invoices back and the orders return to their loads. Each marked row is one
// transaction with its own load, order, outbound note and retained ICMS-ST
// control rows; rows undone before a failure stay undone.

#include <algorithm>
#include <map>
#include <set>

#include "edoc/kit/U_eDoc_Nativo.h"
#include "framework/global/DataBaseAccess.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

namespace {

bool Sim(const std::string& pergunta) {
    return MessageDlg(pergunta, MsgDlgType::mtConfirmation, mbYesNo) == mrYes;
}

struct LinhaDesfazer {
    double romaneio = 0;
    double pedido = 0;
    double notaSaida = 0;
    bool reentrega = false;
    bool exigeChaveAdquirente = false;
    bool remessaFechada = false;
    double notaRemessaReferenciada = 0;
};

}  // namespace

void TF_eDoc_Nativo::btnDesfazerClick(Component* /*Sender*/) {
    if (!verificaSelecaoFaturamento(*selecionarNFe()))
        return;
    if (!Sim("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?"))
        return;
    db::Query* lista = listaDocumentosAtiva();
    if (lista == nullptr)
        return;
    // The marked rows and, per load, its re-delivery orders.
    std::vector<LinhaDesfazer> linhas;
    std::map<double, int> reentregasDoRomaneio;
    const bool temRomaneio = lista->FindField("SEQUENCIAL_ROMANEIO") != nullptr;
    for (lista->First(); !lista->Eof(); lista->Next()) {
        const bool reentrega = lista->FindField("REENTREGA") != nullptr &&
                               lista->FieldByName("REENTREGA").AsString() == "Sim";
        const double romaneio =
            temRomaneio ? lista->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat() : 0;
        if (reentrega)
            ++reentregasDoRomaneio[romaneio];
        if (lista->FieldByName("SEL").AsInteger() != 1)
            continue;
        LinhaDesfazer l;
        l.romaneio = romaneio;
        l.pedido = lista->FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
        l.notaSaida = lista->FindField("SEQUENCIAL_NOTA_SAIDA") != nullptr
                          ? lista->FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat()
                          : 0;
        l.reentrega = reentrega;
        if (db::Field* f = lista->FindField("EXIGIR_CHAVE_ADIQUIRENTE_ROMAN"))
            l.exigeChaveAdquirente = f->AsInteger() == 1;
        if (db::Field* f = lista->FindField("DATA_FECHAMENTO_REMESSA"))
            l.remessaFechada = !f->IsNull();
        if (db::Field* f = lista->FindField("NOTA_REMESSA_REFERENCIADA"))
            l.notaRemessaReferenciada = f->AsFloat();
        linhas.push_back(l);
    }
    // The load's re-delivery orders that were not ticked.
    std::map<double, int> reentregasMarcadas;
    for (const LinhaDesfazer& l : linhas)
        if (l.reentrega)
            ++reentregasMarcadas[l.romaneio];
    for (const auto& [romaneio, total] : reentregasDoRomaneio) {
        if (total > 0 && total != reentregasMarcadas[romaneio] &&
            std::any_of(linhas.begin(), linhas.end(),
                        [r = romaneio](const LinhaDesfazer& l) { return l.romaneio == r; })) {
            if (!Sim("Atenção! Este Romaneio possui pedidos de Reentrega que não foram "
                     "selecionados. Deseja continuar?"))
                return;
            break;
        }
    }
    habilitarBotoesEdoc(false, false);
    Q_VerificaControle.SQL().SetText(
        "SELECT /*9038*/ * FROM VELTA_VEN.CONTROLE_ICMSST_RETIDO WHERE SEQUENCIAL_NOTA_SAIDA = "
        ":P_NOTA_SAIDA");
    db::Database& base = framework::DataBase();
    std::set<double> notasAcertadas;
    try {
        for (const LinhaDesfazer& l : linhas) {
            if (!base.InTransaction())
                base.StartTransaction();
            if (l.exigeChaveAdquirente && l.remessaFechada && l.notaRemessaReferenciada > 0) {
                MessageDlg(
                    "Atenção! Este Romaneio possui Remessa por Conta e Ordem fechada.\rÉ "
                    "necessário \"desfazer o fechamento\" da Remessa por Conta e Ordem desse "
                    "romaneio para cancelar o faturamento.",
                    MsgDlgType::mtWarning, mbOK);
                rtl::Abort();
            }
            // The control rows of this row's own note, read before the
            // package removes the note.
            Q_VerificaControle.Close();
            Q_VerificaControle.ParamByName("P_NOTA_SAIDA").SetAsFloat(l.notaSaida);
            Q_VerificaControle.Open();
            const bool temControle = !Q_VerificaControle.IsEmpty();
            Q_VerificaControle.Close();
            db::Params p;
            p.CreateParam("seq_romaneio").SetAsFloat(l.romaneio);
            p.CreateParam("sequencial_pedido").SetAsFloat(l.pedido);
            framework::Execute(SqlLines({"BEGIN ",
                                         " VELTA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO("
                                         ":seq_romaneio, :sequencial_pedido); ",
                                         "END;"}),
                               p);
            if (!l.reentrega && temControle && notasAcertadas.insert(l.notaSaida).second) {
                recalcularControleICMSSTRetido(rtl::FloatToStr(l.notaSaida));
                excluirControleICMSSTRetido(l.notaSaida);
            }
            enviarReclassificacaoWebhook(rtl::FloatToStr(l.romaneio), "D");
            if (base.InTransaction())
                base.Commit();
        }
    } catch (...) {
        if (base.InTransaction())
            base.Rollback();
        habilitarBotoesEdoc(true, true);
        remarcarNotas(*selecionarNFe());
        throw;
    }
    MessageDlg("Processamento Concluído!", MsgDlgType::mtInformation, mbOK);
    remarcarNotas(*selecionarNFe());
    habilitarBotoesEdoc(true, false);
}
