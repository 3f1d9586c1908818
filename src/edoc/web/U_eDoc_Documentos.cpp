// "Documentos" of the web-API console (the electronic-document button and
// the print panel's): on the CT-e, trip and MDF-e pages the document-model
// print screen of the selected CT-e, then the inbound notes of the freight
// letters it printed; on the invoice pages the companion papers both
// consoles print (edoc/common/DocumentosConsoles): PlugBoleto slips, or the
// trade bills, slips, return voucher, pending stubs and pallet voucher of
// the first selected invoice. The buttons are enabled again however it
// ends.

#include "edoc/common/CartaFreteConsoles.h"
#include "edoc/common/DocumentosConsoles.h"
#include "edoc/web/U_eDoc.h"
#include "framework/documents/U_eDocImpressaoDocumentos.h"
#include "framework/global/KeyLists.h"
#include "framework/global/Lookups.h"
#include "framework/global/PrintByName.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"

using namespace velta;

namespace {

constexpr int kPaisSemNFe = 5860;

bool PainelImpressao() {
    return ValorConfiguracao("CODIGO_PAIS_EMPRESA").AsFloat() == kPaisSemNFe;
}

}  // namespace

ConsultasDocumentosConsole TF_eDoc::consultasDocumentos() {
    return {consultasBoletos(), Q_VerificaMarchant, QVoucher,
            Q_Relatorio,        Q_ValePallet,       sql_impressao_duplicata};
}

void TF_eDoc::btnDocumentosClick(ui::Component* /*Sender*/) {
    const bool painel = PainelImpressao();
    auto habilita = [this, painel](bool h) {
        if (painel)
            habilitaControlesImpressao(h, false);
        else
            habilitarBotoes(h, h);
    };
    if (documentoCTeAtivo() || documentoMDFeAtivo()) {
        habilita(false);
        struct Reabilita {
            std::function<void(bool)> h;
            ~Reabilita() { h(true); }
        } reabilita{habilita};
        LimpaClausulaIn(16);
        try {
            db::Query& selecao = *selecionarCTe();
            for (selecao.First(); !selecao.Eof(); selecao.Next())
                InsereClausulaIn(16, selecao.FieldByName("ID_CTE").Value());
        } catch (const rtl::EAbort&) {
            throw;
        } catch (const std::exception&) {
            // The ids inserted so far are the ones the screen shows.
        }
        F_eDocImpressaoDocumentos = ui::Create<TF_eDocImpressaoDocumentos>(this);
        {
            struct Libera {
                ~Libera() { ui::Free(F_eDocImpressaoDocumentos); }
            } libera;
            F_eDocImpressaoDocumentos->ShowModal();
        }
        geraNotaEntradaCartaFrete();
        return;
    }
    ConsultasDocumentosConsole c = consultasDocumentos();
    AcoesDocumentosConsole a;
    a.selecionarNFe = [this]() -> db::Query& { return *selecionarNFe(); };
    a.selecaoAutorizada = [this](db::Query& q) {
        verificaSelecaoAutorizada(q);
        return true;
    };
    a.habilitarBotoes = habilita;
    // The routine reaches this console through its global instance.
    a.imprimirDuplicataPorNome = [this](const char* nome) {
        TF_eDoc* anterior = F_eDoc;
        F_eDoc = this;
        struct Restaura {
            TF_eDoc* anterior;
            ~Restaura() { F_eDoc = anterior; }
        } restaura{anterior};
        ImprimePorNome(TLocalImpressao::Duplicata, nome, &F_eDoc);
    };
    a.filtrarDevolucoes = true;
    a.primeiraNota = true;
    a.layoutEmMaiusculas = true;
    ImprimirDocumentosNotas(c, a);
}

void TF_eDoc::geraNotaEntradaCartaFrete() {
    if (cartaFrete_)
        GerarNotasEntradaCartasFrete(*cartaFrete_);
}
