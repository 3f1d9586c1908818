// What the inbound-invoice list asks of the database: the caption and the
// colour of each situation box of its legend, and the session's mark of the
// unified inbound screen.

#include <string>

#include "database/packages/Packages.h"
#include "platform/db/Database.h"
#include "platform/db/Routines.h"

namespace velta::database {

namespace {

using db::RoutineCall;
using rtl::Variant;

// By the legend's code: the box's caption and the colour its invoices are
// drawn in.
Variant DescricaoSituacaoTelas(RoutineCall& call) {
    struct Legenda {
        const char* codigo;
        const char* legenda;
        const char* cor;
    };
    static const Legenda legendas[] = {
        {"D", "* Abertas", "clBlack"},      {"V", "* Advertências", "clOlive"},
        {"I", "* Divergentes", "clRed"},    {"C", "* Canceladas", "clGray"},
        {"R", "* Denegadas", "clMaroon"},   {"F", "* Fechadas", "clBlue"},
        {"O", "* Ag. Análise", "clPurple"}, {"L", "* Analisado", "clGreen"},
    };
    const std::string codigo = rtl::VarToStr(call.Arg("SITUACAO"));
    for (const Legenda& l : legendas)
        if (codigo == l.codigo) {
            call.SetOut("SITUACAO", Variant(std::string(l.legenda)));
            call.SetOut("COR_LABEL", Variant(std::string(l.cor)));
            return Variant::Null();
        }
    call.SetOut("COR_LABEL", Variant(std::string("clBlack")));
    return Variant::Null();
}

// 1 while the session works with the unified inbound screen.
Variant SetNotaSuprimento(RoutineCall& call) {
    call.Session().packageValues["VELTA_MAT.PKG_NOTA_ENTRADA.NOTA_SUPRIMENTO"] =
        call.Arg("P_NOTA_SUPRIMENTO");
    return Variant::Null();
}

}  // namespace

void RegisterInboundListPackages() {
    auto& r = db::RoutineRegistry::Instance();
    r.Register({"VELTA_NFE.DESCRICAO_SITUACAO_TELAS",
                {{"SITUACAO", db::ParamDirection::InputOutput, std::nullopt},
                 {"COR_LABEL", db::ParamDirection::Output, Variant::Null()}},
                false,
                DescricaoSituacaoTelas});
    r.Register({"VELTA_MAT.PKG_NOTA_ENTRADA.SET_NOTA_SUPRIMENTO",
                {{"P_NOTA_SUPRIMENTO", db::ParamDirection::Input, std::nullopt}},
                false,
                SetNotaSuprimento});
}

}  // namespace velta::database
