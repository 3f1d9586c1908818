#include "payables/PaginasBoletoBanco.h"

namespace velta::payables {

const std::vector<PaginaBoletoBanco>& PaginasBoletoBanco() {
    static const std::vector<PaginaBoletoBanco> paginas = {
        {1, -1, "edtCodBarBB", "rgTipoLayoutBB", "lblCodBarBB", "DBCtrlGrid3", "dbeCampoBoletoBB",
         "dbtTipoCodBarBB", "psqTipoCodBarBB", "lblTipoCodBarBB", "dbtCodBancoFornBB", "30, 31"},
        {33, -1, "edtCodBarSantander", "rgTipoLayoutSantander", "lblCodBarSantander", "DBCtrlGrid6",
         "dbeCampoBoletoSantander", "dbtTipoCodBarSantander", "psqTipoCodBarSantander",
         "lblTipoCodBarSantander", "dbtCodBancoFornSantander", "11, 30, 31", true},
        {237, 0, "ed_Codigo_Barra", "rg_Linha_Barra", "lb_Linha_Barra", "DBCtrlGrid1",
         "dbeCampoBoletoBrd", "dbtTipoCodBar", "psqTipoCodBar", "lblTipoCodBar", "edBanco", "31"},
        // The CNAB 240 page's group runs the Itaú page's click: it reads the Itaú
        // group and captions the Itaú label.
        {237, 1, "edtCodBarBradesco", "rgTipoLayoutBradesco", "Label230", "DBCtrlGrid7",
         "DBEdit157", "dbtTipoCodBarBradesco", "psqTipoCodBarbradesco", "lblTipoCodBarBradesco",
         "dbtCodBancoFornBradesco", "19, 30, 31", false, "rgTipoLayoutItau", "lblCodBarItau"},
        {341, -1, "edtCodBarItau", "rgTipoLayoutItau", "lblCodBarItau", "DBCtrlGrid5",
         "dbeCampoBoletoItau", "dbtTipoCodBarItau", "psqTipoCodBarItau", "lblTipoCodBarItau",
         "dbtCodBancoFornItau", "13, 19, 28, 30, 31"},
        {356, -1, "edtCodBarReal", "rgTipoLayoutReal", "lblCodBarReal", "DBCtrlGrid4",
         "dbeCampoBoletoReal", "dbtTipoCodBarReal", "psqTipoCodBarReal", "lblTipoCodBarReal",
         "dbtCodBancoFornReal", "30, 31"},
        {399, -1, "edtCodBarHSBC", "rgTipoLayoutHSBC", "Label20", "DBCtrlGrid2",
         "dbeCampoBoletoHSBC", "dbtTipoCodBarHSBC", "psqTipoCodBarHSBC", "lblTipoCodBarHSBC",
         "DBEdit13", "31"},
        {409, -1, "edtCodBarUnb", "rgTipoLayoutUnb", "lblCodBarUnb", "dbCtrlGrdUnb",
         "dbeCampoBoletoUnb", "dbtTipoCodBarUnb", "psqTipoCodBarUnb", "lblTipoCodBarUnb",
         "dbtCodBancoFornUnb", "30, 31"},
        {745, -1, "edtCodBarCtb", "rgTipoLayoutCtb", "lblCodBarCtb", "dbCtrlGrdCtb",
         "dbeCampoBoletouCtb", "dbtTipoCodBarCtb", "psqTipoCodBarCtb", "lblTipoCodBarCtb",
         "dbtCodBancoFornCtb", "081"},
    };
    return paginas;
}

const std::vector<PaginaContaTributoBanco>& PaginasContaTributoBanco() {
    static const std::vector<PaginaContaTributoBanco> paginas = {
        {237,
         1,
         "edtCodBarraBradescoCtaTriComCodigoBarra",
         {"edtLinDig1BradescoCtaTriComCodigoBarra", "edtLinDig2BradescoCtaTriComCodigoBarra",
          "edtLinDig3BradescoCtaTriComCodigoBarra", "edtLinDig4BradescoCtaTriComCodigoBarra"},
         "rgTipoLayoutBradescoCtaTriComCodigoBarra",
         "edtDataVencimentoCtaTriComCodigoBarra",
         "edtValorCtaTriComCodigoBarra",
         "SpeedButton27",
         "SpeedButton13"},
        {33,
         -1,
         "edtCodBarraSantanderCtaTriComCodigoBarra",
         {"edtLinDig1SantanderCtaTriComCodigoBarra", "edtLinDig2SantanderCtaTriComCodigoBarra",
          "edtLinDig3SantanderCtaTriComCodigoBarra", "edtLinDig4SantanderCtaTriComCodigoBarra"},
         "rgTipoLayoutSantanderCtaTriComCodigoBarra",
         "edtDataVencimentoSantanderCtaTriComCodigoBarra",
         "edtValorSantanderCtaTriComCodigoBarra",
         "SpeedButton24",
         "SpeedButton28",
         true},
    };
    return paginas;
}

}  // namespace velta::payables
