// The billing-date control: the control row of the day and company, and the
// invoice's exit date against the billing date.

#include "edoc/common/DataFaturamento.h"
#include "framework/global/DataBaseAccess.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

namespace {

[[noreturn]] void Recusa(const std::string& texto) {
    MessageDlg(texto, MsgDlgType::mtError, mbOK);
    throw rtl::EAbort();
}

}  // namespace

void ValidarDataFaturamento(const std::string& dataFaturamento, const std::string& dataSaida,
                            int codigoEmpresa) {
    const rtl::TDateTime faturamento = rtl::DateOf(rtl::StrToDate(rtl::Trim(dataFaturamento)));
    db::Params p;
    p.CreateParam("DATA_FATURAMENTO").SetAsDateTime(faturamento);
    p.CreateParam("CODIGO_EMPRESA").SetAsInteger(codigoEmpresa);
    const auto linha =
        framework::FirstRow(SqlLines({"SELECT SITUACAO FROM VELTA_FIS.CONTROLE_DATA_FATURAMENTO",
                                      " WHERE TRUNC(DATA_FATURAMENTO) = :DATA_FATURAMENTO",
                                      "   AND CODIGO_EMPRESA = :CODIGO_EMPRESA"}),
                            p);
    const std::string situacao = linha ? rtl::Trim(rtl::VarToStr(linha->Field("SITUACAO"))) : "";
    if (situacao.empty() || situacao == "P")
        Recusa("Operação não permitida! A Data de Faturamento escolhida não foi aberta! ");
    if (situacao == "F")
        Recusa("Operação não permitida! A Data de Faturamento escolhida está Fechada! ");
    // An invoice without exit date does not belong to the billing date.
    const bool semSaida = rtl::Trim(dataSaida).empty();
    const rtl::TDateTime saida =
        semSaida ? 0 : rtl::DateOf(rtl::StrToDateTime(rtl::Trim(dataSaida)));
    if (semSaida || saida < faturamento)
        Recusa(
            "Operação não permitida! A nota selecionada não pertence a mesma data de faturamento "
            "escolhida na tela principal! (Data Saída Nota: " +
            dataSaida + " Data de Faturamento: " + dataFaturamento + ")");
    if (saida > faturamento)
        Recusa("A Data Movimento " + dataSaida + " maior que a Data do Faturamento " +
               dataFaturamento);
}

void ControlarDataFaturamentoRomaneio(db::Query& romaneio, int parametro,
                                      const std::string& dataFaturamento, int codigoEmpresa) {
    if (parametro != 1 || !romaneio.Active())
        return;
    for (romaneio.First(); !romaneio.Eof(); romaneio.Next()) {
        if (romaneio.FieldByName("FORMA_EMISSAO").AsInteger() != 1)
            continue;
        db::Field& saida = romaneio.FieldByName("DATA_SAIDA_ENTRADA");
        ValidarDataFaturamento(
            dataFaturamento,
            saida.IsNull() ? std::string() : rtl::DateToStr(rtl::DateOf(saida.AsDateTime())),
            codigoEmpresa);
    }
    romaneio.First();
}
