// The previous-version save ("&Importar"): the checks of the dates and the
// category before any write; then, in one transaction (a savepoint of the
// caller's when one is open), the mapping of every line, the distribution
// and the titles against the document in whole units, the party, the
// header row, the items, cost rows, delivered orders, titles, referenced
// documents, box counts and the XML text whole, the list and the header form
// on the new invoice and the items' average cost; after the commit a
// folder's file goes to its backup folder, the message shows and the header
// form opens.
// Unattended (MultiCTe) no window opens: a refusal is an error.

#include <map>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "inbound/xml_import/FlagsImportacao.h"
#include "inbound/xml_import/GravacaoImportacao.h"
#include "inbound/xml_import/U_Dados_XML_Novo.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "inbound/xml_import/VinculosImportacao.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using inbound::NumeroDe;

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::B_GravaClick(Component* Sender) {
    geraCustoMedio = false;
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
        CopiaDistribuicaoAuxiliar();
        ValidaDistribuicaoVersaoAnterior();
        if (!ValidaValorTitulos())
            rtl::Abort();
        BuscaParteNota();
        if (FornecedorNota != 0) {
            codFornec = FornecedorNota;
            codigo_fornecedor = FornecedorNota;
        }
        RxMemoryData.SetIndexFieldNames("ProdutoPara");
        sequencial = ProximoValorSequencia("VELTA_MAT.SQ_NOTA_ENTRADA");
        GravaCabecalhoNota(sequencial);
        verificaOrdemCompraDireta();
        GravaItensVersaoAnterior(sequencial);
        GravaDistribuicaoCusto(sequencial);
        GravaOrdensCompraEntregues(sequencial);
        GravaTitulosPagar(sequencial);
        gravaDocumentosRelacionados(sequencial);
        inbound::AtualizaCaixasNotaEntrada(sequencial);
        // The document as received, whole, with the invoice it became.
        GravaXML(sequencial);
        // The list and the header on the new invoice, then its items' cost:
        // inside the transaction, which nothing commits midway.
        pnlGerandoNota.SetBounds(400, 264, pnlGerandoNota.Width(), pnlGerandoNota.Height());
        pnlGerandoNota.SetVisible(!ImportacaoMultiCTe);
        try {
            AtualizaListaCabecalho(sequencial);
            if (geraCustoMedio)
                atualizaDadosCustoMedioUnitario(sequencial);
        } catch (...) {
            pnlGerandoNota.SetVisible(false);
            throw;
        }
        pnlGerandoNota.SetVisible(false);
        gravacao.Keep();
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Importação não realizada!\r\r") + e.what());
    }

    if (ImportacaoMultiCTe)
        return;
    // Committed: the CT-e taken from a folder goes to its backup folder.
    if (F_Dados_XML_Novo != nullptr) {
        try {
            F_Dados_XML_Novo->moverXML();
        } catch (const std::exception& e) {
            MessageBox(
                std::string("Não foi possível mover o XML para a pasta de backup: ") + e.what(),
                "Atenção", MB_OK | MB_ICONWARNING);
        }
    }
    MessageBox("Documento " + NumeroNota + " - Dados Importados com sucesso.", "Informação",
               MB_OK | MB_ICONINFORMATION);
    if (F_Nota_Entrada_Novo != nullptr && F_Nota_Entrada_Detalhe_Novo != nullptr)
        F_Nota_Entrada_Novo->B_AlteraClick(Sender);
    if (Visible())
        Close();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::ValidaDistribuicaoVersaoAnterior() {
    db::MemTable& g = RxMemoryData;
    db::MemTable& d = RxMDistribuicaoCustoAux;
    g.SetIndexFieldNames("ProdutoPara;AgruparMaterial");
    std::map<std::string, rtl::Currency> distribuido;
    for (d.First(); !d.Eof(); d.Next())
        distribuido[inbound::NumeroTexto(NumeroDe(d.FieldByName("ProdutoPara").Value()))] +=
            rtl::Currency::FromDouble(NumeroDe(d.FieldByName("Valor")));
    g.First();
    while (!g.Eof()) {
        const double produto = NumeroDe(g.FieldByName("ProdutoPara").Value());
        if (NumeroDe(g.FieldByName("AplicacaoDireta")) != 1) {
            g.Next();
            continue;
        }
        // The run of the product from this direct-application line.
        rtl::Currency itens;
        while (!g.Eof() && NumeroDe(g.FieldByName("ProdutoPara").Value()) == produto) {
            itens += rtl::Currency::FromDouble(NumeroDe(g.FieldByName("ProdutoValorLiquido")));
            g.Next();
        }
        const std::string codigo = inbound::NumeroTexto(produto);
        if (inbound::InteirosPares(itens) != inbound::InteirosPares(distribuido[codigo])) {
            const std::string texto =
                "Valor da Distribuição Financeira não confere com os itens da nota. Item:" + codigo;
            if (ImportacaoMultiCTe)
                throw rtl::Exception(texto);
            MessageDlg(texto, MsgDlgType::mtWarning, mbOK);
            rtl::Abort();
        }
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::AtualizaListaCabecalho(double sequencial) {
    TF_Nota_Entrada_Novo* lista = F_Nota_Entrada_Novo;
    TF_Nota_Entrada_Detalhe_Novo* cabecalho = F_Nota_Entrada_Detalhe_Novo;
    vImportacaoXML = true;
    if (lista == nullptr || cabecalho == nullptr)
        return;
    // The list on the new invoice, in the import's company.
    const double empresaLista = lista->codigo_empresa;
    lista->codigo_empresa = CodigoEmpresa;
    lista->Q_Nota_Entrada.Close();
    const bool achou = lista->PosicionaNota(sequencial);
    lista->codigo_empresa = empresaLista;
    if (!achou)
        throw rtl::Exception("Nota de entrada não informada!");
    cabecalho->MainTable = &lista->Q_Nota_Entrada;
    cabecalho->Q_Item_Entrada.Close();
    cabecalho->Q_Item_Entrada.ParamByName("sequencial_nota_entrada").SetAsFloat(sequencial);
    cabecalho->Q_Item_Entrada.Open();
    cabecalho->solicita_boletim_ocorrencia = 0;
    cabecalho->SequenceNotaEntradaImportacao = sequencial;
    cabecalho->HabilitaFornecedorOuCliente(
        NumeroDe(lista->Q_Nota_Entrada.FieldByName("DEVOLUCAO")));
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::atualizaDadosCustoMedioUnitario(
    double SQ_NotaEntrada) {
    if (!geraCustoMedio)
        return;
    TF_Nota_Entrada_Detalhe_Novo* cabecalho = F_Nota_Entrada_Detalhe_Novo;
    TF_Nota_Entrada_Detalhe_Item_Novo* item =
        cabecalho != nullptr ? cabecalho->F_Item : F_Nota_Entrada_Detalhe_Item_Novo;
    if (cabecalho == nullptr || item == nullptr || F_Nota_Entrada_Novo == nullptr)
        return;
    db::Query& itens = cabecalho->Q_Item_Entrada;
    itens.Close();
    itens.ParamByName("sequencial_nota_entrada").SetAsFloat(SQ_NotaEntrada);
    itens.Open();
    cabecalho->solicita_boletim_ocorrencia = 0;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        item->MainTable = &itens;
        cabecalho->MainTable = &F_Nota_Entrada_Novo->Q_Nota_Entrada;
        itens.Edit();
        item->Valor_Unitario(item);
        itens.Post();
    }
}
