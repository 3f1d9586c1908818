/*
 * Checks the tax codes typed on an inbound item and adjusts the bound edits to fit them. The
 * validators read the code's row, show an error and return false when something doesn't fit, and
 * also lock, zero or open the rate and value edits. Where a check box is passed, its tick decides
 * whether the value may be typed; where it is null, that part is skipped. Verifica turns on the
 * demand for rates and amounts above zero, and also influences the locking for ICMS and IPI.
 * Zeroing goes through the bound field, so it changes the record and not just the screen.
 */
#include "inbound/rules/ValidacoesImpostoEntrada.h"

#include <optional>

#include "framework/global/DataBaseAccess.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::FirstRow;
using framework::Row;

namespace {

void Erro(const std::string& texto) {
    MessageDlg(texto, MsgDlgType::mtError, mbOK);
}

// A null or empty column reads as 0, so a flag that was never filled in counts as off.
double Numero(const Row& linha, const char* campo) {
    const rtl::Variant& v = linha.Field(campo);
    return v.IsNullOrEmpty() ? 0 : v.AsFloat();
}

// The rate of the edit's field, 0 when it has none.
double AliquotaCampo(const DBEdit& edit) {
    db::Field* f = edit.Field();
    return (f == nullptr || f->IsNull()) ? 0 : f->AsFloat();
}

// The amount of the edit's field, exact; 0 when it has none.
rtl::Currency ValorCampo(const DBEdit& edit) {
    db::Field* f = edit.Field();
    return f == nullptr ? rtl::Currency() : rtl::CurrencyOf(f->Value());
}

// An edit without a bound field is left alone.
void Zera(DBEdit& edit) {
    if (db::Field* f = edit.Field())
        f->SetAsFloat(0);
}

// Sets the colour together with the enabled state, so a locked edit also looks locked.
void Trava(DBEdit& edit, bool travada) {
    edit.SetEnabled(!travada);
    edit.SetColor(travada ? clMenu : clWindow);
}

// The box is changed only when it is ticked, so an empty one isn't written again.
void Desmarca(DBCheckBox& box) {
    box.SetEnabled(false);
    if (box.Checked())
        box.SetChecked(false);
}

// The statement must name its parameter :CST. No row gives an empty optional, which callers treat
// as a code that isn't registered.
std::optional<Row> Situacao(const char* sql, const std::string& cst) {
    db::Params p;
    p.CreateParam("CST").SetAsString(cst);
    return FirstRow(sql, p);
}

// Looks for the credit code among those linked to the CFOP. Table and column names can't be bound
// as parameters, so they are joined into the text and must stay literals, as in the two callers
// below; the two codes are bound. A match copies the description to the bound field, and a miss
// clears it, so no description of an earlier code remains.
bool ValidaCreditoCfop(DBText& descricao, double cfop, double codigo, const char* tabela,
                       const char* ligacao, const char* coluna, const std::string& texto) {
    db::Params p;
    p.CreateParam("CFOP").SetAsFloat(cfop);
    p.CreateParam("CODIGO").SetAsFloat(codigo);
    const auto linha = FirstRow(std::string("SELECT /*PRG #1757*/ T.DESCRICAO FROM ") + tabela +
                                    " T JOIN " + ligacao + " C ON C." + coluna +
                                    " = T.CODIGO_CREDITO WHERE C.CODIGO_NATUREZA_OPERACAO = :CFOP"
                                    " AND T.CODIGO_CREDITO = :CODIGO",
                                p);
    db::Field* campo = descricao.Field();
    if (linha) {
        if (campo != nullptr)
            campo->SetValue(linha->Field("DESCRICAO"));
        return true;
    }
    if (campo != nullptr)
        campo->Clear();
    // The caller's text ends in a space and the CFOP follows it: 1102 gives "Tipo de Crédito não
    // permitido para o CFOP 1102! ".
    Erro(texto + rtl::FloatToStr(cfop) + "! ");
    return false;
}

}  // namespace

// Changes the look alone. Whether the user can type is set apart from this, by SetReadOnly in the
// callers.
void CoresLiberado(DBEdit& Edit, bool liberado) {
    Edit.SetColor(liberado ? kCorLiberado : clBtnFace);
    Font fonte = Edit.Font();
    fonte.FontColor = liberado ? clBlack : clGray;
    Edit.SetFont(fonte);
}

// Does the database reads of the ICMS check by itself, so that a caller can keep the result and
// validate more than once without reading again. A category that isn't a number is looked up as 0,
// and one that isn't found counts as having no ressarcimento. An unknown CST is reported through
// cadastrada, not with a message.
LeituraSituacaoICMS LeSituacaoICMS(const std::string& CST, const std::string& Categoria) {
    db::Params pc;
    pc.CreateParam("CATEGORIA").SetAsFloat(rtl::StrToFloatDef(Categoria, 0));
    const auto categoria = FirstRow(
        "SELECT /*PRG #1757*/ NVL(C.RESSARCIMENTO_ST, 0) RESSARCIMENTO_ST"
        "  FROM VELTA_MAT.CATEGORIA_NOTA_ENTRADA C WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = "
        ":CATEGORIA",
        pc);
    LeituraSituacaoICMS lido;
    lido.ressarcimento = categoria ? Numero(*categoria, "RESSARCIMENTO_ST") : 0;
    const auto situacao = Situacao(
        "SELECT /*PRG #1757*/ S.CODIGO_TIPO_TRIBUTACAO, S.DIFERIMENTO, S.CODIGO_TIPO_DIFERIMENTO"
        "  FROM VELTA_FIS.SITUACAO_TRIBUTARIA S WHERE S.CODIGO_SITUACAO_TRIBUTARIA = :CST",
        CST);
    lido.cadastrada = situacao.has_value();
    if (situacao) {
        lido.tipo = Numero(*situacao, "CODIGO_TIPO_TRIBUTACAO");
        lido.diferimento = Numero(*situacao, "DIFERIMENTO");
    }
    return lido;
}

// Reads and validates in one call, for callers that hold no earlier reading.
bool ValidaICMSSituacaoTributaria(const std::string& CST, bool Verifica, DBEdit& EditAliquota,
                                  int TransferenciaICMS, DBEdit& EditValor, DBCheckBox* CheckBox,
                                  const std::string& Categoria, double RegimeEspecial) {
    return ValidaICMSSituacaoTributaria(LeSituacaoICMS(CST, Categoria), CST, Verifica, EditAliquota,
                                        TransferenciaICMS, EditValor, CheckBox, RegimeEspecial);
}

// A CST that isn't registered returns before any control is touched. A failed rate or amount check
// doesn't return at once: the edits and the box are still adjusted to the code, and false is
// returned at the end.
bool ValidaICMSSituacaoTributaria(const LeituraSituacaoICMS& lido, const std::string& CST,
                                  bool Verifica, DBEdit& EditAliquota, int TransferenciaICMS,
                                  DBEdit& EditValor, DBCheckBox* CheckBox, double RegimeEspecial) {
    if (!lido.cadastrada) {
        Erro("Código Situação Tributária de ICMS não cadastrado. Por Favor verifique!");
        return false;
    }
    const double ressarcimento = lido.ressarcimento;
    bool resultado = true;
    const double tipo = lido.tipo;
    const double diferimento = lido.diferimento;
    // Rate and amount are required for type 1 unless the category has ressarcimento. Deferral
    // excuses the amount but not the rate: with diferimento 1, a rate of 18 and a value of 0 pass,
    // while a rate of 0 fails.
    if (ressarcimento == 0 && tipo == 1 && Verifica) {
        if (AliquotaCampo(EditAliquota) <= 0) {
            Erro("A alíquota de ICMS deve ser maior que zero. Por favor verifique!");
            resultado = false;
        } else if (ValorCampo(EditValor) <= rtl::Currency() && diferimento == 0) {
            Erro("O valor de ICMS deve ser maior que zero. Por favor verifique!");
            resultado = false;
        }
    }
    const bool especial = TransferenciaICMS == 1 || RegimeEspecial == 1;
    // Type 1 is never locked. Other types lock when nothing is being verified and neither special
    // case applies, or when a special case applies and the CST isn't 090. For type 2 with
    // TransferenciaICMS 1, CST 041 locks the rate and zeroes both fields, while 090 leaves them
    // open. With Verifica and no special case, type 2 stays open too.
    const bool trava = tipo != 1 && ((!Verifica && TransferenciaICMS == 0 && RegimeEspecial == 0) ||
                                     (especial && CST != "090"));
    if (trava) {
        Trava(EditAliquota, true);
        Zera(EditAliquota);
        Zera(EditValor);
    } else {
        // The value edit isn't opened here, because that depends on the check box below.
        EditAliquota.SetEnabled(true);
        EditAliquota.SetColor(clWindow);
    }
    if (CheckBox != nullptr) {
        // CST 090 keeps the box available in the special cases even when its type isn't 1, in line
        // with the lock above.
        if (tipo == 1 || (especial && CST == "090"))
            CheckBox->SetEnabled(true);
        else
            Desmarca(*CheckBox);
        // The value edit may be typed only while its box is ticked.
        EditValor.SetReadOnly(!CheckBox->Checked());
        CoresLiberado(EditValor, CheckBox->Checked());
    }
    return resultado;
}

// Unlike the ICMS check, this one returns at the first failure, so a rejected code leaves the
// edits and the box as they were.
bool ValidaSituacaoTributariaIPI(const std::string& CST, bool Verifica, DBEdit& EditAliquota,
                                 DBEdit& EditValor, DBCheckBox* CheckBox) {
    const auto situacao = Situacao(
        "SELECT /*PRG #1757*/ S.OPERACAO, S.CODIGO_TIPO_TRIBUTACAO, S.TRIBUTADO_ALIQUOTA_ZERO"
        "  FROM VELTA_FIS.SITUACAO_TRIBUTARIA_IPI S WHERE S.CODIGO_SITUACAO_IPI = :CST",
        CST);
    if (!situacao) {
        Erro("Código Situação Tributária de IPI não cadastrado. Por Favor verifique!");
        return false;
    }
    if (situacao->Field("OPERACAO").AsString() != "E") {
        Erro(
            "Código Situação Tributária de IPI informado não é de operações de entrada. Por "
            "Favor verifique!");
        return false;
    }
    const double tipo = Numero(*situacao, "CODIGO_TIPO_TRIBUTACAO");
    const double zero = Numero(*situacao, "TRIBUTADO_ALIQUOTA_ZERO");
    // A code taxed at zero rate is exempt from both checks, since its rate and value are expected
    // to be zero.
    if (tipo == 1 && zero == 0 && Verifica) {
        if (AliquotaCampo(EditAliquota) <= 0) {
            Erro("A alíquota de IPI deve ser maior que zero. Por favor verifique!");
            return false;
        }
        if (ValorCampo(EditValor) <= rtl::Currency()) {
            Erro("O valor de IPI deve ser maior que zero. Por favor verifique!");
            return false;
        }
    }
    // With Verifica the rate stays open whatever the type. Without it, type 1 at zero rate is
    // locked and both fields are zeroed, just like a type other than 1.
    if ((tipo == 1 && zero != 1) || Verifica) {
        EditAliquota.SetEnabled(true);
        EditAliquota.SetColor(clWindow);
    } else {
        Trava(EditAliquota, true);
        Zera(EditAliquota);
        Zera(EditValor);
    }
    if (CheckBox != nullptr) {
        if (tipo == 1)
            CheckBox->SetEnabled(true);
        else
            Desmarca(*CheckBox);
        // Typing the value needs both the tick and type 1.
        const bool liberado = CheckBox->Checked() && tipo == 1;
        EditValor.SetReadOnly(!liberado);
        CoresLiberado(EditValor, liberado);
    }
    return true;
}

// One branch of the chain below decides the result, and the boxes are then adjusted even when the
// code was refused. An unregistered CST is the exception and returns before that.
bool ValidaSituacaoTributariaPisCofins(const std::string& CST, bool Verifica,
                                       DBEdit& EditAliquotaPIS, DBEdit& EditValorPIS,
                                       DBEdit& EditAliquotaCOFINS, DBEdit& EditValorCOFINS,
                                       DBCheckBox* CheckBoxPIS, DBCheckBox* CheckBoxCOFINS) {
    // A code can have rows for more than one operation. The ordering puts the entry row first, so
    // a first row other than 'E' means that the code has no entry row.
    const auto situacao = Situacao(
        "SELECT /*PRG #1757*/ S.OPERACAO, S.CODIGO_TIPO_TRIBUTACAO, S.TRIBUTADO_ALIQUOTA_ZERO"
        "  FROM VELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S"
        " WHERE S.CODIGO_SITUACAO_PIS_COFINS = :CST"
        " ORDER BY CASE WHEN S.OPERACAO = 'E' THEN 0 ELSE 1 END",
        CST);
    if (!situacao) {
        Erro("Código Situação Tributária de PIS/Cofins não cadastrado. Por Favor verifique!");
        return false;
    }
    // Starts as false, so the error branches need only show their message.
    bool resultado = false;
    const double tipo = Numero(*situacao, "CODIGO_TIPO_TRIBUTACAO");
    const double zero = Numero(*situacao, "TRIBUTADO_ALIQUOTA_ZERO");
    if (situacao->Field("OPERACAO").AsString() != "E") {
        Erro(
            "Código Situação Tributária de PIS/Cofins informado não é de operações de entrada. "
            "Por Favor verifique!");
    } else if (tipo == 1 && zero == 0 && Verifica &&
               (AliquotaCampo(EditAliquotaPIS) <= 0 || AliquotaCampo(EditAliquotaCOFINS) <= 0)) {
        Erro("A alíquota de PIS/Cofins deve ser maior que zero. Por favor verifique!");
    } else if (tipo == 1 && zero == 0 && Verifica &&
               (ValorCampo(EditValorPIS) <= rtl::Currency() ||
                ValorCampo(EditValorCOFINS) <= rtl::Currency())) {
        Erro("O valor de PIS/Cofins deve ser maior que zero. Por favor verifique!");
    } else if (tipo == 2 || zero == 1) {
        // Type 2, or any zero-rated code, has nothing to enter: the four edits are locked and
        // their fields zeroed. A type 1 code at zero rate arrives here because the checks above
        // ask for zero == 0.
        for (DBEdit* e : {&EditAliquotaPIS, &EditValorPIS, &EditAliquotaCOFINS, &EditValorCOFINS}) {
            Trava(*e, true);
            Zera(*e);
        }
        resultado = true;
    } else if (tipo == 1 || tipo == 3) {
        // Types 1 and 3 open all four edits, but the rates and amounts are demanded of type 1
        // alone. The fields keep their contents.
        for (DBEdit* e : {&EditAliquotaPIS, &EditValorPIS, &EditAliquotaCOFINS, &EditValorCOFINS})
            Trava(*e, false);
        resultado = true;
    }
    const bool tributado = tipo == 1 || tipo == 3;
    // Runs after the branches on purpose: it replaces the colour that Trava gave the value edit
    // with one that follows the tick. Without a box, the value edit keeps the state set above.
    const auto caixa = [tributado](DBCheckBox* box, DBEdit& valor) {
        if (box == nullptr)
            return;
        if (tributado)
            box->SetEnabled(true);
        else
            Desmarca(*box);
        valor.SetReadOnly(!box->Checked());
        CoresLiberado(valor, box->Checked() && tributado);
    };
    caixa(CheckBoxPIS, EditValorPIS);
    caixa(CheckBoxCOFINS, EditValorCOFINS);
    return resultado;
}

// An unknown CFOP and one that isn't for entries get different messages, but both return false.
bool ValidaCfopEntrada(double CFOP) {
    db::Params p;
    p.CreateParam("CFOP").SetAsFloat(CFOP);
    const auto linha = FirstRow(
        "SELECT /*PRG #1757*/ N.OPERACAO FROM VELTA_MAT.NATUREZA_OPERACAO N"
        " WHERE N.CODIGO_NATUREZA_OPERACAO = :CFOP",
        p);
    if (!linha) {
        Erro("É necessário informar um CFOP válido! Por favor verifique!");
        return false;
    }
    if (linha->Field("OPERACAO").AsString() != "E") {
        Erro("O CFOP informado não é de Entrada! Por favor, verifique! ");
        return false;
    }
    return true;
}

bool ValidaTipoCreditoCfop(DBText& DBTextDescricao, double CFOP, double CodigoCredito) {
    return ValidaCreditoCfop(DBTextDescricao, CFOP, CodigoCredito,
                             "VELTA_FIS.TIPO_CREDITO_PIS_COFINS", "VELTA_FIS.TIPO_CREDITO_CFOP",
                             "CODIGO_TIPO_CREDITO", "Tipo de Crédito não permitido para o CFOP ");
}

bool ValidaBaseCreditoCfop(DBText& DBTextDescricao, double CFOP, double CodigoCredito) {
    return ValidaCreditoCfop(DBTextDescricao, CFOP, CodigoCredito,
                             "VELTA_FIS.BASE_CREDITO_PIS_COFINS", "VELTA_FIS.BASE_CREDITO_CFOP",
                             "CODIGO_BASE_CREDITO", "Base de Crédito não permitido para o CFOP ");
}

// Objects just when the supplier is a natural person ('F') and the CST is registered without
// permission for one. An unknown supplier or CST passes here.
bool ValidaPisCofinsPessoaFisica(const std::string& CST, double CodigoFornecedor) {
    db::Params p;
    p.CreateParam("FORNECEDOR").SetAsFloat(CodigoFornecedor);
    p.CreateParam("CST").SetAsString(CST);
    // The subqueries keep the result to one row per supplier even if the CST has several rows, and
    // MAX permits the code when any of those rows does. EXISTE is needed because MAX is null for
    // an unregistered CST, which Numero would read as not permitted.
    const auto linha = FirstRow(
        "SELECT /*PRG #1757*/ E.TIPO_ENTIDADE,"
        "       (SELECT MAX(NVL(S.PERMITE_PESSOA_FISICA, 0))"
        "          FROM VELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S"
        "         WHERE S.CODIGO_SITUACAO_PIS_COFINS = :CST) PERMITE,"
        "       (SELECT COUNT(1) FROM VELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S"
        "         WHERE S.CODIGO_SITUACAO_PIS_COFINS = :CST) EXISTE"
        "  FROM VELTA_MAT.FORNECEDOR F JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE"
        " WHERE F.CODIGO_FORNECEDOR = :FORNECEDOR",
        p);
    if (!linha || linha->Field("TIPO_ENTIDADE").AsString() != "F" ||
        Numero(*linha, "EXISTE") == 0 || Numero(*linha, "PERMITE") != 0)
        return true;
    MessageBox("Situação Tributária " + CST +
                   " de Pis/Cofins não permitida para pessoa física!\nVerifique o parâmetro "
                   "\"Permite Lançamento para Pessoa Fisica\" no cadastro de Situação "
                   "Tributária de Pis/Cofins.",
               "..:: Atenção ::..", MB_OK | MB_ICONWARNING);
    return false;
}

// Makes the edit follow the tick of its box. The result is true in every case, so it says nothing
// about the value.
bool AjustaCampoLiberado(DBEdit& Edit, DBCheckBox* CheckBox) {
    if (CheckBox == nullptr)
        return true;
    Edit.SetReadOnly(!CheckBox->Checked());
    CoresLiberado(Edit, CheckBox->Checked());
    return true;
}

// Ties the value edit to the base and the rate as well as to the box. With a base of 100 and a
// rate of 0 the box is unticked and disabled, and the value becomes read-only; with a rate of 18
// the box is enabled and its tick decides. The value itself isn't changed, and the result is true
// in every case.
bool AjustaValorLiberado(DBEdit& EditBase, DBEdit& EditAliquota, DBEdit& EditValor,
                         DBCheckBox* CheckBox) {
    if (CheckBox == nullptr)
        return true;
    const bool valores = ValorCampo(EditBase) > rtl::Currency() && AliquotaCampo(EditAliquota) > 0;
    if (valores)
        CheckBox->SetEnabled(true);
    else
        Desmarca(*CheckBox);
    const bool liberado = CheckBox->Checked() && valores;
    EditValor.SetReadOnly(!liberado);
    CoresLiberado(EditValor, liberado);
    return true;
}
