/*
 * Reads, generates, deletes and checks the CIAP instalment rows of an inbound item.
 * CiapItemGravado builds a CiapItem from the stored item, its invoice and the invoice's category;
 * generation and the checks work from such a struct, whoever filled it. GerarParcelasCiap refuses
 * bad input first and then leaves the row creation to a database package.
 * MotivoParcelasCiapInvalidas reads the rows back and compares their count and sum with the
 * struct. No state is kept here between calls, so an instalment edited through
 * AlteraValorParcelaCiap counts at the next check.
 */
#include "inbound/items/CiapItemEntrada.h"

#include "framework/global/DataBaseAccess.h"
#include "inbound/items/CalculosItemEntrada.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

// Null or empty counts as 0. This serves keys and the entry date as well as amounts, so an invoice
// without a category is looked up as category 0.
double NumeroParcela(const rtl::Variant& v) {
    return v.IsNullOrEmpty() ? 0 : v.AsFloat();
}

db::Params ParametroItem(double sequencialItemEntrada) {
    db::Params p;
    p.CreateParam("SEQUENCIAL_ITEM_ENTRADA").SetAsFloat(sequencialItemEntrada);
    return p;
}

// The gate of the instalment check: asset control must be on and the operation an acquisition or a
// transfer. A return ('R') or no operation ('\0') needs no instalments.
bool ControlaCiap(const CiapItem& item) {
    return item.controlePatrimonial == 1 && (item.operacao == 'A' || item.operacao == 'T');
}

}  // namespace

ControlePatrimonial ControlePatrimonialCategoria(double sequencialCategoriaEntrada) {
    db::Params p;
    p.CreateParam("CATEGORIA").SetAsFloat(sequencialCategoriaEntrada);
    const auto linha = framework::FirstRow(
        "SELECT NVL(CONTROLE_PATRIMONIAL, 0) CONTROLE, OPERACAO_CONTROLE_PATRIMONIAL OPERACAO"
        " FROM VELTA_MAT.CATEGORIA_NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA",
        p);
    ControlePatrimonial c;
    if (!linha)
        return c;
    c.controle = static_cast<int>(NumeroParcela(linha->Field("CONTROLE")));
    const rtl::Variant& operacao = linha->Field("OPERACAO");
    // The operation is taken only while the control is 1: a category with control 0 and operation
    // "A" gives 0 and '\0'. The empty test comes before the first character is read.
    if (c.controle == 1 && !operacao.IsNullOrEmpty() && !operacao.AsString().empty())
        c.operacao = operacao.AsString()[0];
    return c;
}

CiapItem CiapItemGravado(double sequencialItemEntrada) {
    db::Params p = ParametroItem(sequencialItemEntrada);
    const auto linha = framework::FirstRow(
        "SELECT N.SEQUENCIAL_CATEGORIA_ENTRADA, N.DATA_ENTRADA, I.GERAR_CIAP_BEM,"
        " I.NUMERO_PARCELA_CIAP_BEM, I.VALOR_BASE_CIAP_BEM"
        " FROM VELTA_MAT.ITEM_ENTRADA I JOIN VELTA_MAT.NOTA_ENTRADA N"
        " ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA"
        " WHERE I.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA",
        p);
    CiapItem item;
    item.sequencialItemEntrada = sequencialItemEntrada;
    // An item that is not found keeps only its key. Its control stays 0, so the instalment check
    // lets it pass.
    if (!linha)
        return item;
    const ControlePatrimonial c =
        ControlePatrimonialCategoria(NumeroParcela(linha->Field("SEQUENCIAL_CATEGORIA_ENTRADA")));
    item.controlePatrimonial = c.controle;
    item.operacao = c.operacao;
    item.gerarCiap = static_cast<int>(NumeroParcela(linha->Field("GERAR_CIAP_BEM")));
    item.numeroParcelas = static_cast<int>(NumeroParcela(linha->Field("NUMERO_PARCELA_CIAP_BEM")));
    item.valorCredito = rtl::CurrencyOf(linha->Field("VALOR_BASE_CIAP_BEM"));
    item.dataEntrada = NumeroParcela(linha->Field("DATA_ENTRADA"));
    return item;
}

// The factor 1.00 over 1.00 times the number divides within exact amounts, without a double.
// 1000.00 in 48 instalments gives 20.8333, and 48 of those make 999.9984, so equal instalments
// need not add up to the credit. The test on the number also avoids a division by zero.
rtl::Currency ValorParcelaCiap(rtl::Currency valorCredito, int numeroParcelas) {
    return numeroParcelas > 0 ? valorCredito.MulDiv(rtl::Currency::FromCents(100),
                                                    rtl::Currency::FromCents(100) * numeroParcelas)
                              : rtl::Currency();
}

// Only one message is shown: with both the number and the credit at 0, the one about the number.
// Abort leaves by exception, so a caller's next statements run only when both values are good.
void VerificaGeracaoParcelasCiap(int numeroParcelas, rtl::Currency valorCredito) {
    const char* texto = nullptr;
    if (numeroParcelas <= 0)
        texto = "O número de parcelas do CIAP deve ser informado. Por favor verifique!";
    else if (!(valorCredito > rtl::Currency()))
        texto = "O Valor Crédito do CIAP deve ser maior que zero. Por favor verifique!";
    if (!texto)
        return;
    MessageDlg(texto, MsgDlgType::mtError, mbOK);
    rtl::Abort();
}

rtl::Currency GerarParcelasCiap(const CiapItem& item, rtl::Currency valorParcela) {
    VerificaGeracaoParcelasCiap(item.numeroParcelas, item.valorCredito);
    // A given value survives only in a transfer and when it is not 0. For an acquisition of
    // 4800.00 in 48 instalments, a passed 30.00 is replaced by 100.00.
    if (valorParcela == rtl::Currency() || item.operacao != 'T')
        valorParcela = ValorParcelaCiap(item.valorCredito, item.numeroParcelas);
    db::Params p = ParametroItem(item.sequencialItemEntrada);
    p.CreateParam("NUMERO_PARCELAS").SetAsFloat(item.numeroParcelas);
    p.CreateParam("VALOR_CREDITO").SetAsFloat(item.valorCredito.ToDouble());
    p.CreateParam("VALOR_PARCELA").SetAsFloat(valorParcela.ToDouble());
    framework::Execute(
        "BEGIN VELTA_MAT.PKG_ITEM_ENTRADA_BEM_CIAP.GERAR_PARCELA_ITEM_ENTRADA("
        ":SEQUENCIAL_ITEM_ENTRADA, :NUMERO_PARCELAS, :VALOR_CREDITO, :VALOR_PARCELA); END;",
        p);
    return valorParcela;
}

// The COMMIT inside the block ends the connection's current transaction, so changes made earlier
// on it and still pending become permanent too. Do not call this in the middle of work that may
// have to be rolled back.
void excluirCiapItem(double sequencialItemEntrada) {
    db::Params p = ParametroItem(sequencialItemEntrada);
    framework::Execute(
        "BEGIN\n"
        "DELETE FROM VELTA_MAT.ITEM_ENTRADA_BEM_CIAP WHERE SEQUENCIAL_ITEM_ENTRADA = "
        ":SEQUENCIAL_ITEM_ENTRADA;\n"
        "COMMIT;\n"
        "END;",
        p);
}

// Instalment 1 falls in the entry month itself: with an entry in November 2023, number 1 gives
// 2023 and 11, number 3 gives 2024 and 01. ADD_MONTHS goes to the last day of a shorter month, so
// an entry on the 31st skips no month. ParcelasCiapItem reads these columns by position, so their
// order must change together with it.
const char* SqlParcelasCiap() {
    return "SELECT /*PRG #1757*/ C.ID_ITEM_ENTRADA_BEM_CIAP, C.SEQUENCIAL_ITEM_ENTRADA,"
           " C.NUMERO_PARCELA,"
           " TO_CHAR(ADD_MONTHS(:DATA_AQUISICAO, C.NUMERO_PARCELA - 1), 'YYYY') ANO,"
           " TO_CHAR(ADD_MONTHS(:DATA_AQUISICAO, C.NUMERO_PARCELA - 1), 'MM') MES, C.VALOR,"
           " (SELECT SUM(T.VALOR) FROM VELTA_MAT.ITEM_ENTRADA_BEM_CIAP T"
           "   WHERE T.SEQUENCIAL_ITEM_ENTRADA = C.SEQUENCIAL_ITEM_ENTRADA) TOTAL_PARCELAS"
           " FROM VELTA_MAT.ITEM_ENTRADA_BEM_CIAP C"
           " WHERE C.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA"
           " ORDER BY C.NUMERO_PARCELA";
}

const char* SqlAlteraValorParcelaCiap() {
    return "UPDATE VELTA_MAT.ITEM_ENTRADA_BEM_CIAP SET VALOR = :VALOR"
           " WHERE ID_ITEM_ENTRADA_BEM_CIAP = :OLD_ID_ITEM_ENTRADA_BEM_CIAP";
}

std::vector<ParcelaCiap> ParcelasCiapItem(double sequencialItemEntrada,
                                          rtl::TDateTime dataEntrada) {
    db::Params p = ParametroItem(sequencialItemEntrada);
    p.CreateParam("DATA_AQUISICAO").SetAsDateTime(dataEntrada);
    db::Statement s = framework::DataBase().Prepare(SqlParcelasCiap());
    s.Bind(p);
    std::vector<ParcelaCiap> parcelas;
    // Positions follow the SELECT list: 0 is the key, 2 the number, 3 the year, 4 the month, 5 the
    // value. The item key (1) and the total (6) are not read.
    while (s.Step())
        parcelas.push_back({NumeroParcela(s.Value(0)), static_cast<int>(NumeroParcela(s.Value(2))),
                            s.Value(3).AsString(), s.Value(4).AsString(),
                            rtl::CurrencyOf(s.Value(5))});
    s.Reset();
    return parcelas;
}

// Neither the new value nor the resulting sum is tested here; a mismatch with the credit comes out
// in MotivoParcelasCiapInvalidas.
void AlteraValorParcelaCiap(double idParcela, rtl::Currency valor) {
    db::Params p;
    p.CreateParam("VALOR").SetAsFloat(valor.ToDouble());
    p.CreateParam("OLD_ID_ITEM_ENTRADA_BEM_CIAP").SetAsFloat(idParcela);
    framework::Execute(SqlAlteraValorParcelaCiap(), p);
}

std::string MotivoParcelasCiapInvalidas(const CiapItem& item) {
    // An item outside CIAP control, or not marked to generate, is accepted without reading its
    // instalments.
    if (!ControlaCiap(item) || item.gerarCiap != 1)
        return {};
    const std::vector<ParcelaCiap> parcelas =
        ParcelasCiapItem(item.sequencialItemEntrada, item.dataEntrada);
    if (parcelas.empty())
        return "As parcelas do CIAP não foram geradas. \nPor favor, verifique na aba CIAP dentro "
               "da aba Patrimônio!";
    if (static_cast<int>(parcelas.size()) != item.numeroParcelas)
        return "A quantidade de parcelas do CIAP não confere com o número de parcelas "
               "informado. \nPor favor, verifique na aba CIAP dentro da aba Patrimônio!";
    rtl::Currency soma;
    for (const ParcelaCiap& parcela : parcelas)
        soma += parcela.valor;
    const rtl::Currency credito = item.valorCredito;
    // The comparison is exact, with no tolerance: 48 rows of 20.8333 sum to 999.9984 and are
    // refused against a credit of 1000.00. The rows must carry the remainder of the division.
    if (soma == credito)
        return {};
    return "A Soma das parcelas do CIAP (R$ " + rtl::FormatCurr("#,##0.00", soma.ToDouble()) +
           ") não confere com o valor do Crédito (R$ " +
           rtl::FormatCurr("#,##0.00", credito.ToDouble()) +
           "). \nPor favor, verifique os valores na aba CIAP dentro da aba Patrimônio!";
}

// An empty reason means valid. Unlike VerificaGeracaoParcelasCiap this does not raise, so the
// caller has to act on the false result.
bool validaSomaParcelaCIAPBem(const CiapItem& item) {
    const std::string motivo = MotivoParcelasCiapInvalidas(item);
    if (motivo.empty())
        return true;
    MessageDlg(motivo, MsgDlgType::mtInformation, mbOK);
    return false;
}
