// The inbound-invoice header: where the invoice's related documents,
// attachments, returns and link lists are set up, opened and refreshed,
// and which of their groups the entry category shows.

#include "framework/global/DataBaseAccess.h"
#include "inbound/header/ConsultaNota.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "platform/db/dataset/Field.h"

using namespace velta;
using namespace velta::inbound;

void TF_Nota_Entrada_Detalhe_Novo::ConfiguraVinculos() {
    ConfiguraDocumentosRelacionados();
    ConfiguraAnexos();
    ConfiguraDevolucoes();
    ConfiguraListasVinculos();
}

void TF_Nota_Entrada_Detalhe_Novo::AbreVinculos() {
    AbreDocumentosRelacionados();
    AbreAnexos();
    AbreBoletins();
    AbreListasVinculos();
    aplicaCategoriaVinculos();
}

void TF_Nota_Entrada_Detalhe_Novo::EntraAbaVinculos() {
    if (PageControl1.ActivePage() == &tsDocumentosRelacionados)
        EntraAbaDocumentosRelacionados();
    if (PageControl1.ActivePage() == &tabAnexos)
        Q_NotaEntradaAnexosAfterScroll(Q_NotaEntradaAnexos);
}

void TF_Nota_Entrada_Detalhe_Novo::aplicaCategoriaVinculos() {
    const auto c = LinhaNota(
        "SELECT /*PRG #1754*/ NVL(C.SOLICITAR_BOLETIM_OCORRENCIA, 0) BOLETIM,"
        " NVL(C.EXIGE_ORDEM_ABASTECIMENTO, 0) ABASTECIMENTO, NVL(C.CONTRATO_DESPESA, 0) CONTRATO,"
        " NVL(C.EXIGE_ORDEM_COMPRA_ANIMAIS, 0) ANIMAIS, NVL(C.UTILIZA_INVOICE, 0) INVOICE,"
        " NVL(C.IMPRIME_NOTA_DEVOLUCAO, 0) IMPRIME_DEVOLUCAO"
        " FROM VELTA_MAT.CATEGORIA_NOTA_ENTRADA C WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = :C",
        {{"C", Nota().FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value()}});
    const auto flag = [&c](const char* coluna) { return c && Numero(c->Field(coluna)) == 1; };
    const bool animais = flag("ANIMAIS");
    const bool boletim = flag("BOLETIM") && !animais;
    const bool abastecimento = !flag("BOLETIM") && flag("ABASTECIMENTO");
    if (c)
        v_atualiza_boletim = !flag("IMPRIME_DEVOLUCAO");
    grbBoletimOcorrencia.SetVisible(boletim);
    GRB_RegraFinanceira.SetVisible(boletim && regraFinanceiraVigente());
    grbOrdemAbastecimento.SetVisible(abastecimento);
    grbOrdCompAnimais.SetVisible(animais);
    TabInvoice.SetTabVisible(flag("INVOICE"));
    b_NF_Origem.SetVisible(dbNFOrigem.Visible());
    aplicaRegraFinanceira();
}
