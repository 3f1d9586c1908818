// The import save's cost rows, purchase orders delivered and payable titles:
// each distribution row becomes a cost row of the invoice (a row without
// warehouse takes the last one the items met), each listed order is
// recorded as delivered once, and the titles grid in due-date order gives
// new titles "NumeroNota-1", "NumeroNota-2"… or ties the advance titles to
// the invoice, each with its cost apportionment and, when approved, its
// approval.

#include <set>
#include <string>

#include "framework/global/CommercialChecks.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "inbound/xml_import/GravacaoFinanceiroImportacao.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "inbound/xml_import/VinculosImportacao.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

using namespace velta;
using framework::SqlLines;
using inbound::NumeroDe;

// Has to run after GravaItensNota, which resets UltimoAlmoxarifado and leaves in it the warehouse
// that the items' lines met last. Each row is inserted on its own with a key drawn from the
// sequence, and nothing here commits or rolls back.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::GravaDistribuicaoCusto(double sequencial) {
    db::MemTable& d = RxMDistribuicaoCusto;
    // The filter comes off first, so rows that a filter was hiding also become cost rows.
    d.SetFiltered(false);
    for (d.First(); !d.Eof(); d.Next()) {
        db::Params p;
        p.CreateParam("ID").SetAsFloat(
            ProximoValorSequencia("VELTA_MAT.SQ_OBJETO_CUSTO_ITEM_ENTRADA"));
        p.CreateParam("CODIGO_MATERIAL").SetValue(d.FieldByName("ProdutoPara").Value());
        const double almox = NumeroDe(d.FieldByName("CodigoAlmoxarifado"));
        // A warehouse of 0 counts as none. With UltimoAlmoxarifado at 12, a row holding 5 is
        // written with 5 and a row holding 0 is written with 12.
        p.CreateParam("CODIGO_ALMOXARIFADO").SetAsFloat(almox != 0 ? almox : UltimoAlmoxarifado);
        p.CreateParam("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(sequencial);
        const std::string objeto = rtl::Trim(d.FieldByName("CodigoObjetoCusto").AsString());
        p.CreateParam("CODIGO_OBJETO_CUSTO").SetAsString(objeto);
        // The row's accounting account is what fills CODIGO_EMPENHO; it is passed on as a variant,
        // without conversion to a number.
        p.CreateParam("CODIGO_EMPENHO").SetValue(d.FieldByName("CodigoContaContabil").Value());
        p.CreateParam("VALOR").SetAsFloat(NumeroDe(d.FieldByName("Valor")));
        framework::Execute(
            "INSERT /*PRG#1753*/ INTO VELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA"
            " (ID_OBJETO_CUSTO_ITEM_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO,"
            " SEQUENCIAL_NOTA_ENTRADA, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR)"
            " VALUES (:ID, :CODIGO_MATERIAL, :CODIGO_ALMOXARIFADO, :SEQUENCIAL_NOTA_ENTRADA,"
            " :CODIGO_OBJETO_CUSTO, :CODIGO_EMPENHO, :VALOR)",
            p);
    }
}

// Passes the orders from OrdensListadas on together with the invoice sequence, using the date in
// edt_Data as the delivery date.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::GravaOrdensCompraEntregues(double sequencial) {
    inbound::GravaOrdensEntregues(sequencial, OrdensListadas(), rtl::DateOf(edt_Data.Date()));
}

// Works through the titles one by one and throws at the first that fails a check. Earlier titles
// have been executed by then and nothing here undoes them, so that is left to the caller's
// transaction.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::GravaTitulosPagar(double sequencial) {
    // Active is tested first, so IsEmpty is asked only of an open table; without titles the
    // invoice simply gets none.
    if (!RxMTitulos.Active() || RxMTitulos.IsEmpty())
        return;
    db::Params pl;
    pl.CreateParam("USUARIO").SetAsString(rtl::Trim(UsuarioBanco()));
    pl.CreateParam("CODIGO_EMPRESA").SetAsFloat(CodigoEmpresa);
    // The previous-version form falls back on the company's local company of
    // payable titles when the user has no collection parameter.
    const auto local = framework::FirstRow(
        versaoAnterior_
            ? "SELECT /*PRG#1753*/ P.CODIGO_EMPRESA_LOCAL FROM VELTA_FIN.PARAMETRO_LOCAL_COBRANCA P"
              " WHERE P.USUARIO = :USUARIO AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA"
              " UNION ALL SELECT F.CODIGO_EMPRESA_LOCAL_TIT_PAGAR FROM VELTA_FIN.PARAMETROS F"
              " WHERE F.CODIGO_EMPRESA = :CODIGO_EMPRESA"
              "   AND F.CODIGO_EMPRESA_LOCAL_TIT_PAGAR IS NOT NULL"
              "   AND NOT EXISTS (SELECT 1 FROM VELTA_FIN.PARAMETRO_LOCAL_COBRANCA L"
              "        WHERE L.USUARIO = :USUARIO AND L.CODIGO_EMPRESA = :CODIGO_EMPRESA)"
            : "SELECT /*PRG#1753*/ P.CODIGO_EMPRESA_LOCAL FROM VELTA_FIN.PARAMETRO_LOCAL_COBRANCA P"
              " WHERE P.USUARIO = :USUARIO AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA",
        pl);
    // Both a missing row and a null column lead to the invoice's own company, so the titles below
    // have a local company either way.
    const double empresaLocal = local && !local->Field("CODIGO_EMPRESA_LOCAL").IsNull()
                                    ? NumeroDe(local->Field("CODIGO_EMPRESA_LOCAL"))
                                    : CodigoEmpresa;
    db::MemTable& t = RxMTitulos;
    // The index decides the visiting order and with it the number each title receives, so it must
    // be set before the loop.
    t.SetIndexFieldNames("DataVencimento");
    // Counts every row, advances included. For an advance followed by two new titles, the new ones
    // are numbered "-2" and "-3", because the suffix is the row's place in due-date order.
    int posicao = 0;
    for (t.First(); !t.Eof(); t.Next(), ++posicao) {
        // The active check works on entities, so the supplier code is first translated to its
        // id_entidade. It applies to advances and new titles alike, before anything is written for
        // the row.
        const rtl::Variant entidade =
            RetornaValorCampo("velta_mat.fornecedor", "id_entidade", "codigo_fornecedor", "",
                              t.FieldByName("Fornecedor").Value());
        if (EntidadeAtiva(NumeroDe(entidade)) == 0)
            throw rtl::Exception(nNF +
                                 " - Atenção! Esse Fornecedor encontra-se inativado no Sistema. "
                                 "Verificar o Cadastro de Entidades! ");
        double titulo = 0;
        // An advance title already exists: its key comes from the grid and only its link to the
        // invoice is updated. No number, value or date of it changes here.
        if (NumeroDe(t.FieldByName("Adiantamento")) == 1) {
            titulo = NumeroDe(t.FieldByName("SequencialTitulo"));
            db::Params p;
            p.CreateParam("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(sequencial);
            p.CreateParam("SEQUENCIAL_TITULO_PAGAR").SetAsFloat(titulo);
            framework::Execute(
                SqlLines({"UPDATE VELTA_FIN.TITULO_PAGAR",
                          "   SET SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
                          " WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"}),
                p);
            // Adds up what was paid on the invoice's due-date rows, leaving out titles that carry
            // a SEQUENCIAL_TRIBUTACAO_ENTRADA. It is queried again for each advance, after that
            // advance has been linked.
            db::Params pv;
            pv.CreateParam("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(sequencial);
            const auto pago = framework::FirstRow(
                "SELECT /*PRG #1754*/ NVL(SUM(VN.VALOR_PAGO),0) VALOR_PAGO"
                "  FROM VELTA_MAT.VENCIMENTOS_NOTA VN"
                "  JOIN VELTA_FIN.TITULO_PAGAR TP"
                "    ON TP.SEQUENCIAL_TITULO_PAGAR = VN.SEQUENCIAL_TITULO_PAGAR"
                " WHERE TP.SEQUENCIAL_TRIBUTACAO_ENTRADA IS NULL"
                "   AND VN.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
                pv);
            const rtl::Currency valorPago =
                pago ? rtl::CurrencyOf(pago->Field("VALOR_PAGO")) : rtl::Currency();
            if (valorPago == rtl::Currency() && nValotTotalNF == rtl::Currency())
                throw rtl::Exception(nNF +
                                     "Atenção! Não é possível adicionar título, pois o valor "
                                     "total da nota é igual a zero!");
            // Equality is accepted: with an invoice total of 100.00, a sum of 100.00 passes and
            // 100.01 stops the save. The test above refuses the case where both are zero, which
            // this one would let through.
            if (valorPago > nValotTotalNF)
                throw rtl::Exception(nNF +
                                     "Atenção! Não é possível adicionar título, pois a "
                                     "somatória dos títulos é superior ao valor total da nota!");
        } else {
            titulo = ProximoValorSequencia("VELTA_FIN.SQ_TITULO_PAGAR");
            // Checked before AsDateTime is read below, so a title without a due date ends the save
            // instead of being stored with some default date.
            if (t.FieldByName("DataVencimento").IsNull())
                throw rtl::Exception("'' is not a valid date");
            inbound::TituloImportacao novo;
            novo.titulo = titulo;
            novo.fornecedor = NumeroDe(t.FieldByName("Fornecedor"));
            novo.emissao = rtl::DateOf(edt_Data.Date());
            novo.vencimento = rtl::DateOf(t.FieldByName("DataVencimento").AsDateTime());
            novo.valor = rtl::CurrencyOf(t.FieldByName("Valor").Value()).RoundedTo(2);
            novo.numero = NumeroNota + "-" + std::to_string(posicao + 1);
            novo.empresa = CodigoEmpresa;
            novo.nota = sequencial;
            novo.empresaLocal = empresaLocal;
            inbound::InsereTituloImportacao(novo);
        }
        // Runs for both branches: titulo holds either the advance's existing key or the one just
        // drawn from the sequence, which is why it is declared outside them.
        inbound::GeraCustoTituloImportacao(sequencial, titulo,
                                           t.FieldByName("Aprovado").AsString());
    }
}
