// The "Documentos" button of the kit console: every companion paper of the
// selected invoices' shipment. The titles of a PlugBoleto account go to
// that service; otherwise the trade bills of the notes whose collection is
// of kind "CA" (the library's own layout, or a client layout reached by
// name), then, for an authorised selection, the bank slips of the other
// notes, the voucher of a goods return settled as credit, the invoices of
// the load's clients whose signed stubs are still missing and the pallet
// voucher. On the CT-e and MDF-e pages the button opens the document-model
// print screen of the selected CT-e. "Certificados" opens the certificate
// and guide dialog for each invoice of an authorised selection.

#include <string>

#include "edoc/common/DocumentosConsoles.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/kit/U_eDoc_Nativo_DocumentosRelatorios.h"
#include "framework/documents/U_eDocImpressaoDocumentos.h"
#include "framework/global/KeyLists.h"
#include "framework/global/Lookups.h"
#include "framework/global/PrintByName.h"
#include "framework/global/SqlDuplicatas.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

// The client layout of that name, reaching this console through its global
// instance.
void DuplicataPorNome(TF_eDoc_Nativo& console, const char* nome) {
    TF_eDoc_Nativo* anterior = F_eDoc_Nativo;
    F_eDoc_Nativo = &console;
    struct Restaura {
        TF_eDoc_Nativo* anterior;
        ~Restaura() { F_eDoc_Nativo = anterior; }
    } restaura{anterior};
    ImprimePorNome(TLocalImpressao::Duplicata, nome, &F_eDoc_Nativo);
}

}  // namespace

ConsultasDocumentosConsole TF_eDoc_Nativo::consultasDocumentos() {
    return {consultasBoletos(), Q_VerificaMarchant, QVoucher,
            Q_Relatorio,        Q_ValePallet,       sql_impressao_duplicata};
}

void TF_eDoc_Nativo::montarConsultasDocumentos() {
    Q_Impressao_Duplicata.SQL().SetText(framework::SqlDuplicata(false));
    Q_Impressao_Duplicata_MetodoC.SQL().SetText(framework::SqlDuplicata(true));
    Q_Duplicata_Marchant.SQL().SetText(framework::SqlDuplicataMarchant());
    Q_DuplicataSemTitulo.SQL().SetText(framework::SqlDuplicataSemTitulo());
    ConsultasDocumentosConsole c = consultasDocumentos();
    MontarConsultasDocumentos(c);
    Q_ValePallet.SQL().SetText(edoc_documentos::SqlValePallet());
    btnDocumentos.OnClick = Bind(this, &TF_eDoc_Nativo::btnDocumentosClick);
    btnDocumentosPy.OnClick = Bind(this, &TF_eDoc_Nativo::btnDocumentosClick);
    btnComprovante.OnClick = Bind(this, &TF_eDoc_Nativo::btnComprovanteClick);
    btnComprovantePy.OnClick = Bind(this, &TF_eDoc_Nativo::btnComprovanteClick);
    BtnCertificados.OnClick = Bind(this, &TF_eDoc_Nativo::BtnCertificadosClick);
}

void TF_eDoc_Nativo::BtnCertificadosClick(Component* /*Sender*/) {
    db::Query& selecao = *selecionarNFe();
    if (!verificaSelecaoAutorizada(selecao))
        return;
    ImprimeCertificadosSelecao(*this, selecao);
}

void TF_eDoc_Nativo::documentosCTe() {
    LimpaClausulaIn(16);
    db::Query& selecao = *selecionarCTe();
    try {
        for (selecao.First(); !selecao.Eof(); selecao.Next())
            InsereClausulaIn(16, selecao.FieldByName("ID_CTE").Value());
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception&) {
        // The ids inserted so far are the ones the screen shows.
    }
    F_eDocImpressaoDocumentos = Create<TF_eDocImpressaoDocumentos>(this);
    struct Libera {
        ~Libera() { Free(F_eDocImpressaoDocumentos); }
    } libera;
    F_eDocImpressaoDocumentos->ShowModal();
}

bool TF_eDoc_Nativo::imprimirDuplicatasDocumentos(double empresa) {
    return ImprimirDuplicatasConfiguradas(
        empresa, [this](const char* nome) { DuplicataPorNome(*this, nome); }, false);
}

void TF_eDoc_Nativo::btnDocumentosClick(Component* /*Sender*/) {
    if (telaCTeAtiva() || telaMDFeAtiva()) {
        habilitarBotoesEdoc(false, false);
        struct Reabilita {
            TF_eDoc_Nativo& f;
            ~Reabilita() { f.habilitarBotoesEdoc(true, false); }
        } reabilita{*this};
        documentosCTe();
        return;
    }
    ConsultasDocumentosConsole c = consultasDocumentos();
    AcoesDocumentosConsole a;
    a.selecionarNFe = [this]() -> db::Query& { return *selecionarNFe(); };
    a.selecaoAutorizada = [this](db::Query& q) { return verificaSelecaoAutorizada(q); };
    a.habilitarBotoes = [this](bool h) { habilitarBotoesEdoc(h, false); };
    a.imprimirDuplicataPorNome = [this](const char* nome) { DuplicataPorNome(*this, nome); };
    ImprimirDocumentosNotas(c, a);
}

void TF_eDoc_Nativo::visualizarValePallet(const rtl::Variant& id_nota_fiscal) {
    edoc_documentos::VisualizaValePalletDaNota(Q_ValePallet, id_nota_fiscal);
}
