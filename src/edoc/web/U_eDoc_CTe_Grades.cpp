// The web-API console's small guards: the ticks of the trip and standalone
// CT-e grids set the document buttons for what was chosen (a paper CT-e
// only prints; one issued outside the system may still be cancelled), the
// billing date an opener imposes, the closed SIGSIF slaughter assessment of
// a cattle purchase order, and the NFS-e e-mail loop offered to the programs
// that drive the console.

#include <initializer_list>

#include "edoc/common/ControlesConsoles.h"
#include "edoc/common/DataFaturamento.h"
#include "edoc/common/MarcasLista.h"
#include "edoc/web/U_eDoc.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "platform/db/Database.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;
using namespace velta::ui;

// ---- the CT-e grids' ticks ---------------------------------------------------------------

void TF_eDoc::cxGridDBTViagemSelPropertiesEditValueChanged(Component* /*Sender*/) {
    registrarSelecaoGrid(Q_Viagem, cxGridDBTViagem);
}

void TF_eDoc::cxGridDBTCTeAvulsoSelPropertiesEditValueChanged(Component* /*Sender*/) {
    registrarSelecaoGrid(Q_Cte, cxGridDBTCTeAvulso);
}

void TF_eDoc::registrarSelecaoGrid(db::Query& lista, GridDBTableView& view) {
    if (lista.State() == db::DatasetState::Edit)
        lista.Post();
    {
        db::Database::Savepoint unidade(framework::DataBase());
        LimpaClausulaIn(1);
        InsereMarcadasDaGrade(lista, view, 1);
        unidade.Keep();
    }
    Q_CTeSelecionado.Close();
    Q_CTeSelecionado.Open();
    Q_CTeSelecionado.Last();
    // Only the last CT-e's species ("CTe" electronic, "CT" paper; stored in
    // either letter case) and origin decide.
    const std::string especie =
        Q_CTeSelecionado.IsEmpty()
            ? std::string()
            : rtl::UpperCase(rtl::Trim(Q_CTeSelecionado.FieldByName("ESPECIE").AsString()));
    if (especie == "CTE") {
        habilitarBotoes(true, true);
    } else if (especie == "CT") {
        btnImprime.SetEnabled(true);
        btnPreview.SetEnabled(true);
        for (Control* c : std::initializer_list<Control*>{
                 &btnEnvia, &btnResolve, &btnCancela, &btnEncerra, &btnReenvia, &btnExporta,
                 &btnInutiliza, &btnDocumentos, &BtnCertificados})
            c->SetEnabled(false);
        btnTermoCompromisso.SetVisible(false);
    } else {
        habilitarBotoes(false, false);
    }
    if (!Q_CTeSelecionado.IsEmpty() &&
        Q_CTeSelecionado.FieldByName("DOCUMENTO_EMITIDO_FORA_SISTEMA").AsInteger() == 1)
        btnCancela.SetEnabled(true);
}

// ---- the billing date and the SIGSIF assessment ------------------------------------------

void TF_eDoc::validarDataFaturamento(Component* /*owner*/, const std::string& dataFaturamento,
                                     const std::string& dataNota, double codigoEmpresa) {
    ValidarDataFaturamento(dataFaturamento, dataNota, static_cast<int>(codigoEmpresa));
}

bool TF_eDoc::existeApuracaoSigSifFechada(int id_ordem_compra_gado) {
    return apuracaoSigSifFechada(id_ordem_compra_gado);
}

// ---- the NFS-e e-mail loop --------------------------------------------------------------

void TF_eDoc::gerenciaEnvioemailsNFSe(db::Query& query) {
    habilitarBotoes(false, false);
    struct Reabilita {
        TF_eDoc& f;
        ~Reabilita() { f.habilitarBotoes(true, false); }
    } reabilita{*this};
    for (query.First(); !query.Eof(); query.Next())
        enviarEmailNFSe(query.FieldByName("ID_NOTA_FISCAL").AsFloat(),
                        query.FieldByName("NOME_DEST").AsString(),
                        query.FieldByName("NUMERO_DOCUMENTO").AsString(),
                        query.FieldByName("ID_ENTIDADE_DEST").AsFloat());
}
