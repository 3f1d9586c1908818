// The inbound-invoice header: the checks every post of an item runs, in
// their order, each refusing with its box and leaving the row in edit (the
// item form is brought to the field). While several CT-e are imported the
// marked checks raise "Multi CTe importado com inconsistências." instead.

#include <string>

#include "framework/global/Controls.h"
#include "framework/global/DataBaseAccess.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/items/ItemEntradaGravacao.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "inbound/rules/ValidacoesImpostoEntrada.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

double Num(const db::Dataset& d, const char* campo) {
    const db::Field* f = d.FindField(campo);
    return f == nullptr || f->IsNull() || f->AsString().empty() ? 0 : f->AsFloat();
}

std::string Txt(const db::Dataset& d, const char* campo) {
    const db::Field* f = d.FindField(campo);
    return f == nullptr || f->IsNull() ? std::string() : f->AsString();
}

void Define(db::Dataset& d, const char* campo, const rtl::Variant& v) {
    if (db::Field* f = d.FindField(campo))
        f->SetValue(v);
}

}  // namespace

// A refusal: the box (or, importing several CT-e, the exception when the
// check is marked so), the item form at the field, the silent stop.
void TF_Nota_Entrada_Detalhe_Novo::RecusaItem(TF_Nota_Entrada_Detalhe_Item_Novo* item,
                                              const std::string& texto, const char* coluna,
                                              bool multiCTe, bool erro) {
    if (multiCTe && importacaoMultiCTeEmAndamento)
        throw rtl::Exception("Multi CTe importado com inconsistências.");
    MessageBox(texto, erro ? ".:: Erro ::." : ".:: Atenção ::.",
               MB_OK | (erro ? MB_ICONERROR : MB_ICONWARNING));
    if (item != nullptr && coluna != nullptr && item->Visible()) {
        for (int i = 0; i < item->ComponentCount(); ++i)
            if (auto* e = dynamic_cast<DBEdit*>(item->Components(i));
                e != nullptr && e->DataField() == coluna) {
                FocaCampo(*e);
                break;
            } else if (auto* c = dynamic_cast<DBLookupComboBox*>(item->Components(i));
                       c != nullptr && c->DataField() == coluna) {
                FocaCampo(*c);
                break;
            }
    }
    rtl::Abort();
}

void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaBeforePost(db::Dataset& d) {
    if (db::Field* u = d.FindField("UTILIZACAO"); u != nullptr && u->AsString().empty())
        u->SetAsString("C");
    if (const db::Field* marca = d.FindField("SELECIONADO");
        marca != nullptr && !marca->IsNull() && d.State() == db::DatasetState::Edit) {
        const rtl::Variant antes = marca->OldValue();
        if ((antes.IsNullOrEmpty() ? 0 : antes.AsFloat()) != marca->AsFloat())
            return;
    }
    if (vSelecao || Txt(d, "CODIGO_MATERIAL").empty() || MainTable == nullptr)
        return;
    db::Dataset& nota = Nota();
    TF_Nota_Entrada_Detalhe_Item_Novo* item = F_Item;
    db::Params pc;
    pc.CreateParam("CATEGORIA").SetValue(nota.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value());
    const auto categoria = framework::FirstRow(
        "SELECT /*PRG #1754*/ NVL(C.ESTOQUE, 0) ESTOQUE, NVL(C.NOTA_COMPLEMENTO, 0)"
        " NOTA_COMPLEMENTO, NVL(C.NOTA_TRANSFERENCIA_ICMS, 0) NOTA_TRANSFERENCIA_ICMS,"
        " NVL(C.OBJETO_CUSTO_ITEM_NOTA_ENTRADA, 0) OBJETO_CUSTO_ITEM_NOTA_ENTRADA,"
        " NVL(C.IMPORTACAO, 0) IMPORTACAO, NVL(C.UTILIZA_QUANTIDADE_CAIXA, 0)"
        " UTILIZA_QUANTIDADE_CAIXA, NVL(C.INFORMAR_QTDE_AUX_MOV_ESTOQUE, 0)"
        " INFORMAR_QTDE_AUX_MOV_ESTOQUE"
        " FROM VELTA_MAT.CATEGORIA_NOTA_ENTRADA C WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA ="
        " :CATEGORIA",
        pc);
    const auto flag = [&categoria](const char* c) {
        return categoria ? categoria->Field(c).AsFloat() : 0.0;
    };
    // 3. The stock quantity of an item that moves stock.
    if (Num(d, "QUANTIDADE_UND") <= 0 &&
        (flag("ESTOQUE") != 0 || obriga_ordem_compra != 0 || contrato_despesa != 0) &&
        flag("NOTA_COMPLEMENTO") == 0 && flag("NOTA_TRANSFERENCIA_ICMS") == 0)
        RecusaItem(item,
                   "Quantidade de estoque deve ser maior que ZERO!\rVerifique a quantidade de "
                   "compra ou o fator de conversão(Cadastro do Material) da unidade de medida "
                   "informada!",
                   "QUANTIDADE_CONVERSAO", true);
    // 4. The tax rules of a Brazilian company's invoice.
    const db::Field* pais = nota.FindField("CODIGO_PAIS");
    if (pais == nullptr || pais->IsNull() || pais->AsFloat() == 55) {
        const double cfop = Num(d, "CODIGO_NATUREZA_OPERACAO");
        if (!importacaoMultiCTeEmAndamento && !ValidaCfopEntrada(cfop))
            rtl::Abort();
        if (Num(d, "ICMS_DIFERIDO") > 100)
            RecusaItem(item,
                       "Atenção! O Porcentagem de ICMS Diferido não pode ser maior 100%. Por "
                       "favor verifique!",
                       "ICMS_DIFERIDO", true);
        if (Num(d, "ICMS_DIFERIDO") < 0)
            RecusaItem(item,
                       "Atenção! O Porcentagem de ICMS Diferido não pode ser Menor que 0(zero)%. "
                       "Por favor verifique!",
                       "ICMS_DIFERIDO", true);
        if (item != nullptr) {
            const bool ok =
                ValidaBaseCreditoCfop(item->DBText14, cfop, Num(d, "CODIGO_BASE_CREDITO")) &&
                ValidaTipoCreditoCfop(item->DBText15, cfop, Num(d, "CODIGO_TIPO_CREDITO")) &&
                ValidaICMSSituacaoTributaria(Txt(d, "CODIGO_SITUACAO_TRIBUTARIA"), true,
                                             item->DBEdit4, NFE_transferenciaICMS, item->DBEdit44,
                                             nullptr, Txt(nota, "SEQUENCIAL_CATEGORIA_ENTRADA"),
                                             0) &&
                ValidaSituacaoTributariaIPI(Txt(d, "SITUACAO_TRIBUTARIA_IPI"), true, item->DBEdit5,
                                            item->DBEdit48, nullptr) &&
                ValidaSituacaoTributariaPisCofins(Txt(d, "SITUACAO_TRIBUTARIA_PIS"), true,
                                                  item->DBEdit53, item->DBEdit56, item->DBEdit54,
                                                  item->DBEdit57, nullptr, nullptr) &&
                ValidaPisCofinsPessoaFisica(Txt(d, "SITUACAO_TRIBUTARIA_PIS"),
                                            Num(nota, "CODIGO_FORNECEDOR"));
            if (!ok)
                rtl::Abort();
        }
    }
    // The CIAP instalments and the item's assets (its lots: BeforePostItemEntrada).
    VerificaPatrimonioLotesItem(d, nota, item);
    // 7. The state of an import's clearance.
    if (Txt(d, "UF_DESEMBARACO") == "EX")
        RecusaItem(item, "UF do desembaraço deve ser diferente de EX!", "UF_DESEMBARACO", true,
                   false);
    if (item != nullptr) {
        item->Valor_Unitario(item);
        // 9. The taxes follow the item's situations, nothing asked.
        item->Verifica(false, false, false, false, false, false, false, false, false, false);
    }
    // 10. The cost distribution of a category (or item) that distributes it.
    if ((flag("OBJETO_CUSTO_ITEM_NOTA_ENTRADA") == 1 || Num(d, "APLICACAO_DIRETA") == 1) &&
        !Verifica_RateioItem())
        rtl::Abort();
    // 11. The aggregate asset named by its code.
    AtualizaAgregadoItem();
    // 12. An import's declaration.
    if (flag("IMPORTACAO") == 1)
        validaDadosImportacao();
    // 13. A discount above the goods leaves a negative cost.
    if (Num(d, "VALOR_UNITARIO") < 0)
        RecusaItem(item,
                   "O Custo Médio Unitário não pode ficar negativo!  Por favor, verifique se o o "
                   "valor de desconto do item não está maior que o Total de Produtos/Serviços!",
                   nullptr, true, false);
    // 14. The stock quantity, ICMS ST and the PIS/COFINS pair.
    BeforePostItemEntrada();
    // 15. A return's material belongs to its bulletin.
    VerificaBoletimItem();
    // 17. The supplier's ICMS printed in the books needs all its fields.
    if (Num(d, "IMPRIME_OBS_LIVROS") == 1)
        for (const char* c : {"IMPRIME_OBS_CST_ICMS_NOTA", "IMPRIME_OBS_ALIQUOTA_ICMS",
                              "IMPRIME_OBS_ALIQUOTA_REDUCAO", "IMPRIME_OBS_BASE_CALCULO_ICMS",
                              "IMPRIME_OBS_VALOR_ICMS"})
            if (Txt(d, c).empty())
                RecusaItem(item,
                           "Após marcar a opção \"Imprime na OBS. dos Livros\" é obrigatório "
                           "preencher os campos referente ao ICMS da nota do fornecedor!",
                           nullptr, false);
    // 18. The boxes or pieces of a category that counts them.
    VerificaCaixasItem(flag("UTILIZA_QUANTIDADE_CAIXA") == 1,
                       flag("INFORMAR_QTDE_AUX_MOV_ESTOQUE") == 1 &&
                           F_Nota_Entrada_Novo != nullptr &&
                           F_Nota_Entrada_Novo->vCalculoFaturamento == "METODO_M");
    // 19. The warehouse holds the material in the invoice's company.
    const std::string almoxarifado = ValidaAlmoxarifado(
        Num(d, "CODIGO_ALMOXARIFADO"), Num(nota, "CODIGO_EMPRESA"), Num(d, "CODIGO_MATERIAL"));
    if (almoxarifado.empty())
        rtl::Abort();
    Define(d, "NOME_ALMOXARIFADO", rtl::Variant(almoxarifado));
    // 20. An import through an intermediary names it.
    VerificaIntermediadorItem();
    // 21. The shipment note a return is pointed at.
    if (vRealizaApontamentoRetornoNotaRemessa == 1) {
        if (Num(d, "SEQUENCIAL_NOTA_SAIDA") == 0)
            RecusaItem(item,
                       "Operação não permitida! A Categoria Nota Entrada está configurada para "
                       "Realizar apontamento de Retorno por Nota de Remessa, portanto, torna-se "
                       "obrigatório o preenchimento da Nota Remessa!",
                       "SEQUENCIAL_NOTA_SAIDA", false);
    } else if (db::Field* remessa = d.FindField("SEQUENCIAL_NOTA_SAIDA")) {
        remessa->Clear();
    }
    // 22. A new CFOP gives the state return's ST operation, unless typed.
    AtualizaOperacaoStDiefItem();
    // 23. The ICMS situation exists; a reduced base needs its rate.
    const std::string cst = Txt(d, "CODIGO_SITUACAO_TRIBUTARIA");
    if (!cst.empty()) {
        db::Params p;
        p.CreateParam("CST").SetAsString(cst);
        const auto situacao = framework::FirstRow(
            "SELECT /*PRG #1754*/ NVL(S.CODIGO_TIPO_REDUCAO, 0) CODIGO_TIPO_REDUCAO FROM"
            " VELTA_FIS.SITUACAO_TRIBUTARIA S WHERE S.CODIGO_SITUACAO_TRIBUTARIA = :CST",
            p);
        if (!situacao)
            RecusaItem(item, "Código Situação Tributária ICMS inválido!",
                       "CODIGO_SITUACAO_TRIBUTARIA", true);
        if (situacao->Field("CODIGO_TIPO_REDUCAO").AsFloat() > 0 && Num(d, "REDUCAO_ICMS") == 0)
            RecusaItem(item,
                       "Atenção! Para CST de ICMS que utilize Redução da Base de Cálculo, é "
                       "necessário informar a Aliquota de Redução.",
                       "REDUCAO_ICMS", true);
    }
    // 24. A double-base DIFAL needs the internal rate.
    if (Txt(nota, "FORMA_CALCULO_DIFAL") == "D" && Num(d, "DIFERENCIAL_ALIQUOTA") > 0 &&
        Num(d, "ALIQUOTA_ICMS_INTERNO") <= 0)
        RecusaItem(item,
                   "Atenção! Para Forma de Base Calculo Dupla é necessário Informar a Aliquota "
                   "Interna referente ao Diferencial de Alíquota.",
                   "ALIQUOTA_ICMS_INTERNO", true);
}
