// The checks of the import save: before the transaction (dates, the
// category's demands, the titles' supplier, a CT-e's referenced documents),
// and inside it before the first write (the mapping of every line, the
// distribution of direct-application products, the titles' total, the
// party of the invoice). Sums are compared as exact decimals.

#include <algorithm>
#include <map>
#include <vector>

#include "framework/global/CommercialChecks.h"
#include "framework/global/DataBaseAccess.h"
#include "inbound/xml_import/FlagsImportacao.h"
#include "inbound/xml_import/GravacaoImportacao.h"
#include "inbound/xml_import/LeitorXml.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "inbound/xml_import/VinculosImportacao.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using inbound::NumeroDe;

namespace {

// Decides whether an import may go on, through methods that signal a refusal in different ways.
// ValidaAntesDaGravacao and ValidaValorTitulos return a bool the caller has to act on, while
// ValidaGradeItens, ValidaDistribuicaoFinanceira and BuscaParteNota return nothing and stop the
// save with an abort or an exception. BuscaParteNota also leaves a result, the supplier or client
// code in FornecedorNota or ClienteNota. The versaoAnterior_ flag changes texts and rules, and
// ImportacaoMultiCTe turns some dialogs into exceptions. The loops move the cursors of the form's
// in-memory tables and do not put them back.
const char* const kInformacao = ".:: Informação ::.";

}  // namespace

// Stops at the first failed check, so the order decides which message the user sees. It returns
// false after a refusal, but under ImportacaoMultiCTe the supplier question and the
// referenced-document errors leave as exceptions instead, so a caller has to expect both.
bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ValidaAntesDaGravacao() {
    // The previous-version form: its messages after the document prefix.
    const auto recusa = [this](const std::string& texto, WinControl* foco) {
        Recusa(versaoAnterior_ ? Prefixo(texto) : texto, kInformacao, MB_OK | MB_ICONINFORMATION);
        // Focus moves only when a control was passed, the form is on screen and the control can
        // take it; checks without one obvious field pass nullptr.
        if (foco != nullptr && Visible() && foco->CanFocus())
            foco->SetFocus();
        return false;
    };
    const rtl::TDateTime hoje = rtl::Date();
    // The time of day is cut off, so an entry date of today at 15:00 equals today and passes the
    // future-date check below.
    const rtl::TDateTime entrada = rtl::DateOf(edt_Data.Date());
    // A date of 0 stands for an empty field. It has to be caught here, because 0 is earlier than
    // today and would pass the next check.
    if (edt_Data.Date() == 0)
        return recusa("Operação não realizada! Data Entrada deve ser informada", &edt_Data);
    if (entrada > hoje)
        return recusa("Operação não realizada! Data Entrada não pode ser superior a data atual.",
                      &edt_Data);
    // One message covers both a missing and a future emission date; an emission date of today
    // passes.
    if (edt_DataEmi.Date() == 0 || rtl::DateOf(edt_DataEmi.Date()) > hoje)
        return recusa(
            "Operação não realizada! Data Emissão não pode ser superior a data atual ou Data "
            "Emissão não informada.",
            &edt_DataEmi);
    const double categoria = edt_CategoriaEntrada.Value();
    if (categoria == 0)
        return recusa("Operação não realizada! Categoria de Entrada deve ser informada.",
                      &edt_CategoriaEntrada);
    // The previous-version form asks nothing more before its transaction.
    if (versaoAnterior_)
        return true;
    // The order is demanded only while its group is visible and the category requires it. A closed
    // table counts as empty, and Active is tested first so that IsEmpty is not asked of a closed
    // one.
    if (gbOrdemCompra.Visible() && categoriaObrigaOrdemCompra(categoria) &&
        (!RxMemoryOrdemCompra.Active() || RxMemoryOrdemCompra.IsEmpty()))
        return recusa(
            "Operação não realizada! Ordem de Compra deve ser preenchida, pois na Categoria "
            "Informada é Obrigatório.",
            nullptr);
    if (contrato_despesa == 1) {
        // Blank or non-numeric text becomes 0 here, so it is refused in the same way as a contract
        // number of 0.
        if (rtl::StrToIntDef(rtl::Trim(edtContrato.Text()), 0) == 0)
            return recusa(
                "Operação não realizada! Contrato de Despesa deve ser preenchido, pois na "
                "Categoria Informada é Obrigatório.",
                nullptr);
        // The due date may equal the entry date: with entry on the 10th, a due date of the 10th
        // passes and one of the 9th is refused. An empty due date, read as 0, is refused too.
        if (rtl::DateOf(edtDataVencimento.Date()) < entrada)
            return recusa(
                "Operação não realizada! A data de entrada da nota não pode ser maior que a data "
                "de vencimento da parcela do título do contrato",
                nullptr);
    }
    if (ordem_compra_animais == 1 && (!RxMemoryOcAnimais.Active() || RxMemoryOcAnimais.IsEmpty()))
        return recusa(
            "Operação não realizada! Uma Ordem de Compra de Animais deve ser informada, pois na "
            "Categoria Informada é Obrigatório.",
            nullptr);
    if (solicita_boletim_ocorrencia == 1 && (!RxMemoryBO.Active() || RxMemoryBO.IsEmpty()))
        return recusa(
            "Operação não realizada! Um Boletim de Ocorrência deve ser informado, pois na "
            "Categoria Informada é Obrigatório.",
            nullptr);
    // A title for another supplier is not refused outright. The user may confirm it, and without
    // open, filled titles the question does not arise.
    if (RxMTitulos.Active() && !RxMTitulos.IsEmpty() &&
        NumeroDe(RxMTitulos.FieldByName("Fornecedor")) != codFornecNf) {
        const std::string pergunta =
            "O Fornecedor informado no Título a Pagar é diferente do Fornecedor da Nota de "
            "Entrada.\rDeseja realmente importar a nota, sendo o fornecedor do título diferente "
            "do fornecedor da nota?";
        // A multi-document import does not wait for an answer: the question's text becomes the
        // exception's message and the document is not saved.
        if (ImportacaoMultiCTe)
            throw rtl::Exception(pergunta);
        // Any answer other than Yes, closing the dialog included, counts as a refusal.
        if (MessageDlg(pergunta, MsgDlgType::mtConfirmation, mbYesNo) != mrYes)
            return recusa("Operação não realizada!", nullptr);
    }
    if (TipoDocumentoXML == "CTe" && RxMemoryDocRelacionados.Active()) {
        const std::string referenciados = "\"Documentos Referenciados\"";
        // The first document that fails ends the check, so later ones are reported only on a new
        // attempt, and the cursor stays on the failing record.
        for (RxMemoryDocRelacionados.First(); !RxMemoryDocRelacionados.Eof();
             RxMemoryDocRelacionados.Next()) {
            const std::string chave = RxMemoryDocRelacionados.FieldByName("chaveacesso").AsString();
            // The query is closed before its parameters change so that Open runs again with this
            // record's key instead of keeping the previous rows.
            Q_BuscaNotaEntradaSaida.Close();
            Q_BuscaNotaEntradaSaida.ParamByName("chave_acesso").SetAsString(chave);
            Q_BuscaNotaEntradaSaida.ParamByName("codigo_empresa").SetAsFloat(CodigoEmpresa);
            Q_BuscaNotaEntradaSaida.Open();
            std::string erro;
            if (Q_BuscaNotaEntradaSaida.IsEmpty()) {
                erro =
                    "Atenção! Não foi encontrada a Nota de Entrada ou Saída correspondente a "
                    "Nota informada em " +
                    referenciados + "!\rChave de acesso: " + chave +
                    "\rÉ necessário lança-la primeiro.";
            } else {
                const std::string tipo = Q_BuscaNotaEntradaSaida.FieldByName("TIPO").AsString();
                const std::string situacao =
                    Q_BuscaNotaEntradaSaida.FieldByName("SITUACAO").AsString();
                // The required status depends on the type: "E" must be "F" and "S" must be "I". An
                // "E" note with status "I" is therefore refused, while an "S" note with "I"
                // passes.
                if (tipo == "E" && situacao != "F")
                    erro = "Atenção! A Nota de Entrada correspondente a Nota informada em " +
                           referenciados + " não está \"FECHADA\"!\rChave de acesso: " + chave +
                           "\rÉ necessário fechar essa nota primeiro.";
                else if (tipo == "S" && situacao != "I")
                    erro = "Atenção! A Nota de Saida correspondente a Nota informada em " +
                           referenciados + " não está \"AUTORIZADA\"!\rChave de acesso: " + chave +
                           "\rÉ necessário verificar a situação da nota primeiro.";
            }
            if (!erro.empty()) {
                if (ImportacaoMultiCTe)
                    throw rtl::Exception(erro);
                MessageDlg(erro, MsgDlgType::mtError, mbOK);
                return false;
            }
        }
    }
    return true;
}

// Walks all lines in product order and ends normally only if every one passes. On a refusal it
// aborts with the cursor on the offending line, and the index set here stays in force afterwards.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ValidaGradeItens() {
    db::MemTable& g = RxMemoryData;
    g.DisableControls();
    g.SetIndexFieldNames("ProdutoPara;AgruparMaterial");
    // The previous-version form: the prefix, its own captions ("informação"
    // for the product) and a PARA CFOP of at least four digits.
    const auto para = [&](const char* campo, const char* texto) {
        // Only blank text counts as missing; a field holding "0" passes.
        if (!rtl::Trim(g.FieldByName(campo).AsString()).empty())
            return;
        // Controls are switched back on before the message because the abort skips the
        // EnableControls at the end of the method; otherwise the grid would stay frozen. Each
        // refusal raised in this method needs the same step.
        g.EnableControls();
        const std::string mensagem =
            std::string("Existe campo Para do ") + texto + " que deve ser informado.";
        if (versaoAnterior_)
            Recusa(Prefixo(mensagem),
                   std::string(campo) == "ProdutoPara" ? "informação" : "Informação",
                   MB_OK | MB_ICONINFORMATION);
        else
            Recusa(mensagem, kInformacao, MB_OK | MB_ICONINFORMATION);
        rtl::Abort();
    };
    for (g.First(); !g.Eof(); g.Next()) {
        // Grouped lines are exempt from the mapping checks, but not from the shipment-note check
        // further down.
        if (!inbound::LinhaAgrupada(g.FieldByName("AgruparMaterial"))) {
            para("ProdutoPara", "produto");
            para("CfopPara", "CFOP");
            para("IcmsPara", "ICMS");
            para("IpiPara", "IPI");
            para("CofinsPara", "Pis/Cofins");
            ValidaCFOPOperacao();
            const std::string cfop = rtl::Trim(g.FieldByName("CfopPara").AsString());
            // Blank values were already refused above, so this catches short ones: "510" is
            // refused and "5102" passes.
            if (versaoAnterior_ && rtl::Length(cfop) < 4) {
                g.EnableControls();
                Recusa(Prefixo("O Campo CFOP Para " + cfop + " não pode ser menor que 4 dígitos."),
                       "Atenção", MB_OK | MB_ICONWARNING);
                rtl::Abort();
            }
        }
        if (!versaoAnterior_ && NumeroDe(g.FieldByName("SequencialNotaSaida")) == 0 &&
            vRealizaApontamentoRetornoNotaRemessa == 1) {
            g.EnableControls();
            Recusa("Existe campo Nota Remessa que deve ser informado.", kInformacao,
                   MB_OK | MB_ICONINFORMATION);
            rtl::Abort();
        }
    }
    g.EnableControls();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ValidaDistribuicaoFinanceira() {
    db::MemTable& g = RxMemoryData;
    std::vector<std::string> produtos;
    std::map<std::string, rtl::Currency> itens;
    for (g.First(); !g.Eof(); g.Next()) {
        // Both maps build their key through the same conversion, so a product matches whatever the
        // type of the two ProdutoPara fields.
        const std::string produto =
            inbound::NumeroTexto(NumeroDe(g.FieldByName("ProdutoPara").Value()));
        // Every line of the product counts, including lines not marked as direct application.
        // Lines of 100.00 plus 5.00 of ICMS ST and of 50.00 require a distribution of 155.00, even
        // if only one of them is marked.
        itens[produto] +=
            rtl::Currency::FromDouble(NumeroDe(g.FieldByName("ProdutoValorLiquido"))) +
            rtl::Currency::FromDouble(NumeroDe(g.FieldByName("ValorIcmsST")));
        // One marked line is enough to have the product checked. The search keeps each product in
        // the list once, in order of first appearance.
        if (NumeroDe(g.FieldByName("AplicacaoDireta")) == 1 &&
            std::find(produtos.begin(), produtos.end(), produto) == produtos.end())
            produtos.push_back(produto);
    }
    std::map<std::string, rtl::Currency> distribuido;
    db::MemTable& d = RxMDistribuicaoCustoAux;
    for (d.First(); !d.Eof(); d.Next())
        distribuido[inbound::NumeroTexto(NumeroDe(d.FieldByName("ProdutoPara").Value()))] +=
            rtl::Currency::FromDouble(NumeroDe(d.FieldByName("Valor")));
    for (const std::string& produto : produtos) {
        const rtl::Currency somaItens = itens[produto];
        // A product without any distribution gets a zero sum from the map, so it is refused unless
        // its items also add up to zero.
        const rtl::Currency somaDistribuicao = distribuido[produto];
        if (somaItens != somaDistribuicao)
            throw rtl::Exception(nNF + " - Valor da Distribuição Financeira " +
                                 rtl::FloatToStr(somaDistribuicao.ToDouble()) +
                                 " não confere com os itens da nota. Item:" + produto + " = " +
                                 rtl::FloatToStr(somaItens.ToDouble()));
    }
}

// An import without titles passes, since there is nothing to compare. Otherwise the sum of all
// titles must match the invoice's total from the XML.
bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ValidaValorTitulos() {
    if (!RxMTitulos.Active() || RxMTitulos.IsEmpty())
        return true;
    rtl::Currency titulos;
    for (RxMTitulos.First(); !RxMTitulos.Eof(); RxMTitulos.Next())
        titulos += rtl::CurrencyOf(RxMTitulos.FieldByName("Valor").Value());
    const rtl::Currency nota = inbound::MoedaXml(ValorTotal);
    // The previous-version form compares whole units, after its prefix.
    if (versaoAnterior_) {
        if (inbound::InteirosPares(titulos) == inbound::InteirosPares(nota))
            return true;
        Recusa(Prefixo("Valor dos Títulos não confere com os itens da nota."), "Informação",
               MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // Title sum and invoice total pass through the same conversion before the comparison, so both
    // are judged at the same precision.
    if (inbound::CentavosPares(titulos) == inbound::CentavosPares(nota))
        return true;
    Recusa("Valor dos Títulos não confere com os itens da nota.", kInformacao,
           MB_OK | MB_ICONINFORMATION);
    return false;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::BuscaParteNota() {
    // Both codes are cleared first, so after a successful call only the one that fits the category
    // is filled and nothing remains from an earlier document.
    FornecedorNota = 0;
    ClienteNota = 0;
    // A closed or empty category query counts as a normal entry, which leads to the supplier
    // search.
    const bool devolucao = q_CategoriaEntrada.Active() && !q_CategoriaEntrada.IsEmpty() &&
                           NumeroDe(q_CategoriaEntrada.FieldByName("DEVOLUCAO_CATEGORIA")) == 1;
    // The previous-version form shows its refusals (the inactive entity as
    // an error without prefix) and ends the save.
    const auto recusa = [this](const std::string& texto, bool prefixo) {
        // Neither path returns to the caller: the current form throws and the previous-version
        // form ends in Abort or an exception. The code after a failed search relies on this,
        // because it reads the row without another test.
        if (!versaoAnterior_)
            throw rtl::Exception(Prefixo(texto));
        if (prefixo) {
            Recusa(Prefixo(texto), "Informação", MB_OK | MB_ICONINFORMATION);
        } else {
            if (ImportacaoMultiCTe)
                throw rtl::Exception(texto);
            MessageDlg(texto, MsgDlgType::mtError, mbOK);
        }
        rtl::Abort();
    };
    db::Params p;
    p.CreateParam("ID_ENTIDADE").SetAsFloat(IdEntidade);
    if (!devolucao) {
        // If an entity has several supplier codes, the lowest one is taken: with 12 and 40, the
        // invoice gets 12.
        const auto f = framework::FirstRow(
            "SELECT /*PRG#1753*/ CODIGO_FORNECEDOR FROM VELTA_MAT.FORNECEDOR"
            " WHERE ID_ENTIDADE = :ID_ENTIDADE ORDER BY CODIGO_FORNECEDOR",
            p);
        if (!f)
            recusa("Atenção! Para notas de entrada a entidade cadastrada deve ser um Fornecedor.",
                   true);
        FornecedorNota = NumeroDe(f->Field("CODIGO_FORNECEDOR"));
    } else {
        const auto c = framework::FirstRow(
            "SELECT /*PRG#1753*/ CODIGO_CLIENTE FROM VELTA_FIN.CLIENTE"
            " WHERE ID_ENTIDADE = :ID_ENTIDADE ORDER BY CODIGO_CLIENTE",
            p);
        if (!c)
            recusa("Atenção! Para notas de devolução a entidade cadastrada deve ser um Cliente.",
                   true);
        ClienteNota = NumeroDe(c->Field("CODIGO_CLIENTE"));
    }
    // Runs for both suppliers and clients, after the code was found, so an entity without the
    // needed record is reported as such before its status is looked at.
    if (EntidadeAtiva(IdEntidade) == 0)
        recusa(versaoAnterior_ ? "Atenção! Esse Fornecedor encontra-se inativado no Sistema. "
                                 "Verificar o Cadastro de Entidades! "
                               : "Atenção! Esse Fornecedor encontra-se inativado no Sistema. "
                                 "Verificar o Cadastro de Entidades!",
               false);
}
