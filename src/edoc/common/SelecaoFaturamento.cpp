// The billing-undo selection check both electronic-document consoles make.

#include "edoc/common/SelecaoFaturamento.h"

#include "framework/global/Lookups.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

// Walks the whole dataset from its first row, counting rows and noting whether one breaks the
// rule, and warns only afterwards, so many bad rows give one box. The cursor is left at the end.
bool SelecaoFaturamentoPermitida(db::Dataset& query, DocumentoDesfazer documento) {
    int linhas = 0;
    bool falha = false;
    for (query.First(); !query.Eof(); query.Next()) {
        ++linhas;
        // Starts false for each row, so an exemption never carries over to the next document.
        bool isenta = false;
        try {
            // A linked order number above 0 exempts the row; text that is not a number becomes 0
            // and does not. If the lookup throws, the row stays unexempted and SITUACAO decides.
            isenta = rtl::StrToFloatDef(
                         rtl::VarToStr(RetornaValorCampo(
                             "VELTA_MAT.NOTA_SAIDA", "SEQUENCIAL_PEDIDO_FATURADO", "ID_NOTA_FISCAL",
                             "", query.FieldByName("ID_NOTA_FISCAL").Value())),
                         0) > 0;
        } catch (const std::exception&) {
        }
        // FindField with a pointer test lets datasets without this column, or REENTREGA below, go
        // through the same check.
        if (db::Field* t = query.FindField("CTE_IMPORTADO_TERCEIRO"); t && t->AsInteger() == 1)
            isenta = true;
        if (db::Field* r = query.FindField("REENTREGA"); r && r->AsString() == "Sim")
            isenta = true;
        // A row in "A" with REENTREGA "Sim" passes; the same row without an exemption refuses the
        // whole selection.
        if (!isenta && query.FieldByName("SITUACAO").AsString() != "D")
            falha = true;
    }
    if (linhas == 0) {
        MessageDlg(documento == DocumentoDesfazer::MDFe  ? "Selecione um MDFe para processeguir!"
                   : documento == DocumentoDesfazer::CTe ? "Selecione um CTe para prosseguir!"
                                                         : "Selecione uma nota para prosseguir!",
                   MsgDlgType::mtWarning, mbOK);
        return false;
    }
    if (falha) {
        MessageDlg(
            documento == DocumentoDesfazer::MDFe
                ? "Somente é permitido Desfazer o faturamento de MDFe´s em digitaçao!"
            : documento == DocumentoDesfazer::CTe
                ? "Somente é permitido Desfazer o faturamento de CTe´s em digitaçao!"
                : "Somente é permitido Desfazer o faturamento de notas fiscais em digitaçao!",
            MsgDlgType::mtWarning, mbOK);
        return false;
    }
    return true;
}
