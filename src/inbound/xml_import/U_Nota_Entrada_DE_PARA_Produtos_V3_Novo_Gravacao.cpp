// The import save ("&Importar"): the checks before any write, then the
// inbound invoice with its items, mappings, costs, orders, titles and XML
// text in one transaction (a savepoint of the caller's transaction when one
// is open: a failure undoes the save only, a success commits nothing of the
// caller's), then the close through the header form, the recipient's
// confirmation of an NF-e and the header form on the new invoice. Every
// failure before the commit comes out as one error naming the document.

#include <memory>

#include "edoc/factory/U_ControleTipoDocumento.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "inbound/xml_import/FlagsImportacao.h"
#include "inbound/xml_import/GravacaoImportacao.h"
#include "inbound/xml_import/HistoricoManifesto.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/fiscalkit/Components.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

const char* const kSemTitulos =
    "\r\nNenhum título a pagar foi gerado: o documento não traz duplicatas (cobr/dup).";

}  // namespace

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::B_GravaClick(Component* Sender) {
    if (edt_CategoriaEntrada.Value() != 0)
        SetSeqCategoriaEntrada(rtl::Variant(edt_CategoriaEntrada.Value()));
    if (!ValidaAntesDaGravacao())
        return;

    db::Database& base = framework::DataBase();
    double sequencial = 0;
    try {
        db::Database::Savepoint gravacao(base);
        PostaEdicoesPendentes();
        ValidaGradeItens();
        geraDistribuicaoOrdemCompra();
        geraDistribuicaoMultiCte();
        geraDistribuicaoFrete();
        CopiaDistribuicaoAuxiliar();
        ValidaDistribuicaoFinanceira();
        if (!ValidaValorTitulos())
            rtl::Abort();
        BuscaParteNota();

        sequencial = ProximoValorSequencia("VELTA_MAT.SQ_NOTA_ENTRADA");
        if (F_Nota_Entrada_Detalhe_Novo != nullptr)
            F_Nota_Entrada_Detalhe_Novo->SequenceNotaEntradaImportacao = sequencial;
        GravaCabecalhoNota(sequencial);
        verificaOrdemCompraDireta();
        GravaOrdensCompraAnimais(sequencial);
        GravaBoletinsOcorrencia(sequencial);
        GravaItensNota(sequencial);
        GravaDistribuicaoCusto(sequencial);
        GravaOrdensCompraEntregues(sequencial);
        GravaTitulosPagar(sequencial);
        gravaDocumentosRelacionados(sequencial);
        inbound::AtualizaCaixasNotaEntrada(sequencial);
        // The document as received, whole, with the invoice it became.
        GravaXML(sequencial);
        ImportacaoComInconsistencias = false;
        vImportacaoXML = true;
        gravacao.Keep();
    } catch (const std::exception& e) {
        throw rtl::Exception("Erro ao importar nota " + NumeroNota + " - " + e.what());
    }
    ConcluiImportacao(Sender, sequencial);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::PostaEdicoesPendentes() {
    for (db::MemTable* t : {&RxMemoryData, &RxMDistribuicaoCusto})
        if (t->Active() &&
            (t->State() == db::DatasetState::Edit || t->State() == db::DatasetState::Insert))
            t->Post();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CopiaDistribuicaoAuxiliar() {
    RxMDistribuicaoCustoAux.Close();
    RxMDistribuicaoCustoAux.Open();
    RxMDistribuicaoCusto.SetFiltered(false);
    for (RxMDistribuicaoCusto.First(); !RxMDistribuicaoCusto.Eof(); RxMDistribuicaoCusto.Next()) {
        RxMDistribuicaoCustoAux.Append();
        for (const char* c : {"id_item", "ProdutoPara", "CodigoAlmoxarifado", "CodigoContaContabil",
                              "CodigoObjetoCusto", "Valor"})
            RxMDistribuicaoCustoAux.FieldByName(c).SetValue(
                RxMDistribuicaoCusto.FieldByName(c).Value());
        RxMDistribuicaoCustoAux.Post();
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ConcluiImportacao(Component* Sender,
                                                                 double sequencial) {
    TF_Nota_Entrada_Novo* lista = F_Nota_Entrada_Novo;
    TF_Nota_Entrada_Detalhe_Novo* cabecalho = F_Nota_Entrada_Detalhe_Novo;
    if (lista != nullptr && cabecalho != nullptr) {
        if (!ImportacaoMultiCTe) {
            pnlGerandoNota.SetLeft(Width() / 2 - pnlGerandoNota.Width() / 2);
            pnlGerandoNota.SetTop(Height() / 2 - pnlGerandoNota.Height() / 2);
            pnlGerandoNota.SetVisible(true);
        }
        try {
            cabecalho->SequenceNotaEntradaImportacao = sequencial;
            // The list on the new invoice alone, in the import's company.
            const double empresaLista = lista->codigo_empresa;
            lista->codigo_empresa = CodigoEmpresa;
            lista->Q_Nota_Entrada.Close();
            const bool achou = lista->PosicionaNota(sequencial);
            lista->codigo_empresa = empresaLista;
            if (!achou)
                throw rtl::Exception("Nota de entrada não informada!");
            cabecalho->MainTable = &lista->Q_Nota_Entrada;
            try {
                cabecalho->b_conferir_notaClick(Sender);
            } catch (const std::exception&) {
                ImportacaoComInconsistencias = true;
            }
        } catch (...) {
            pnlGerandoNota.SetVisible(false);
            throw;
        }
        pnlGerandoNota.SetVisible(false);
    }

    if (ImportacaoMultiCTe) {
        // Unattended: no window; the caller logs an inconsistent close.
        if (ImportacaoComInconsistencias)
            throw rtl::Exception("Multi CTe importado com inconsistências");
        return;
    }
    if (ImportacaoComInconsistencias) {
        MessageBox("Documento " + NumeroNota + " - Importado com inconsistências!", "Atenção",
                   MB_OK | MB_ICONWARNING);
    } else {
        bool confirmada = true;
        if (rtl::UpperCase(nEspecie) == "NFE") {
            // The invoice stays imported whatever SEFAZ answers.
            try {
                ConfirmaOperacaoNFe();
            } catch (const rtl::EAbort&) {
                throw;
            } catch (const std::exception& e) {
                confirmada = false;
                MessageDlg(e.what(), MsgDlgType::mtError, mbOK);
            }
        }
        // An NF-e without duplicates gives no payable title: the person is
        // told so, not left to find it out in the payables.
        const bool semTitulos =
            rtl::UpperCase(nEspecie) == "NFE" && (!RxMTitulos.Active() || RxMTitulos.IsEmpty());
        if (confirmada)
            MessageBox("Documento " + NumeroNota + " - Dados Importados com sucesso." +
                           (semTitulos ? std::string(kSemTitulos) : std::string()),
                       "Informação", MB_OK | MB_ICONINFORMATION);
    }
    // Unattended (MultiCTe) no window opens: the header form neither.
    if (lista != nullptr && cabecalho != nullptr && !ImportacaoMultiCTe)
        cabecalho->AlteraRegistro(lista->Q_Nota_Entrada);
    if (F_Nota_Entrada_DE_PARA_Produtos_V3_Novo == this && Visible())
        Close();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ConfirmaOperacaoNFe() {
    // The opener's key; the document's own when none was given.
    if (rtl::Trim(nChaveAcesso).empty())
        nChaveAcesso = rtl::StringReplace(ChaveAcessoNFe, "NFe", "", rtl::rfReplaceAll);
    db::Params porChave;
    porChave.CreateParam("chave").SetAsString(nChaveAcesso);
    if (framework::FirstRow("select historico_manifesto.* from velta_nfe.historico_manifesto "
                            " where evento = 1 and chave_acesso = :chave",
                            porChave))
        return;
    const std::string dataHora = inbound::DataHoraEventoManifesto();
    const int empresa = static_cast<int>(CodigoEmpresa);
    db::Params porEmpresa;
    porEmpresa.CreateParam("EMPRESA").SetAsInteger(empresa);
    const auto cnpj = framework::FirstRow(
        "SELECT /*PRG#1753*/ CGC FROM VELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA",
        porEmpresa);
    std::string retorno;
    {
        // The list's component when the list is open: its connection serves.
        std::unique_ptr<TspdNFe> proprio;
        TspdNFe& kit = F_Nota_Entrada_Novo != nullptr ? F_Nota_Entrada_Novo->kitNFe.Da(empresa)
                                                      : *(proprio = criarComponenteNFe(empresa));
        retorno = kit.EnviarManifestacaoDestinatario(
            1, nChaveAcesso, cnpj ? rtl::VarToStr(cnpj->Field("CGC")) : std::string(),
            "Confirmação", dataHora, 1, retornaFusoHorario(kit.UF), "91");
    }
    TRetornoManager lido;
    lerRetornoSefaz(retorno, lido);
    delete lido.XML;
    if (lido.situacao != "135")
        throw rtl::Exception(
            "Chave de Acesso " + nChaveAcesso +
            " não pode ser manifestada pelo seguinte motivo: " + lido.descricaoSituacao + "!");
    inbound::RegistraEventoManifesto(nChaveAcesso, "1", "", retorno, CodigoEmpresa);
}
