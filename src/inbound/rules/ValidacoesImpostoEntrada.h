#pragma once

// The checks of an inbound item's tax situations (ICMS, IPI, PIS/COFINS CST),
// of its CFOP and of the PIS/COFINS credit base and type the CFOP allows,
// shared by the item screen's exits and the header's item save. Each shows
// its own message and answers false, true otherwise; none raises for bad
// data. The edits passed are locked or opened as the situation asks.

#include <string>

namespace velta::ui {
class DBEdit;
class DBCheckBox;
class DBText;
}  // namespace velta::ui

// Background of a tax value released for typing ($00AEFFFF) and its text.
constexpr int kCorLiberado = 0x00AEFFFF;

bool ValidaICMSSituacaoTributaria(const std::string& CST, bool Verifica,
                                  velta::ui::DBEdit& EditAliquota, int TransferenciaICMS,
                                  velta::ui::DBEdit& EditValor, velta::ui::DBCheckBox* CheckBox,
                                  const std::string& Categoria, double RegimeEspecial);
// What the ICMS check reads: the category's ST refund and the CST's taxation
// type and deferral (`cadastrada` false when the CST is not registered).
struct LeituraSituacaoICMS {
    double ressarcimento = 0;
    bool cadastrada = false;
    double tipo = 0, diferimento = 0;
};
LeituraSituacaoICMS LeSituacaoICMS(const std::string& CST, const std::string& Categoria);
// The same check on what was read already.
bool ValidaICMSSituacaoTributaria(const LeituraSituacaoICMS& lido, const std::string& CST,
                                  bool Verifica, velta::ui::DBEdit& EditAliquota,
                                  int TransferenciaICMS, velta::ui::DBEdit& EditValor,
                                  velta::ui::DBCheckBox* CheckBox, double RegimeEspecial);
bool ValidaSituacaoTributariaIPI(const std::string& CST, bool Verifica,
                                 velta::ui::DBEdit& EditAliquota, velta::ui::DBEdit& EditValor,
                                 velta::ui::DBCheckBox* CheckBox);
bool ValidaSituacaoTributariaPisCofins(const std::string& CST, bool Verifica,
                                       velta::ui::DBEdit& EditAliquotaPIS,
                                       velta::ui::DBEdit& EditValorPIS,
                                       velta::ui::DBEdit& EditAliquotaCOFINS,
                                       velta::ui::DBEdit& EditValorCOFINS,
                                       velta::ui::DBCheckBox* CheckBoxPIS,
                                       velta::ui::DBCheckBox* CheckBoxCOFINS);
bool ValidaCfopEntrada(double CFOP);
bool ValidaTipoCreditoCfop(velta::ui::DBText& DBTextDescricao, double CFOP, double CodigoCredito);
bool ValidaBaseCreditoCfop(velta::ui::DBText& DBTextDescricao, double CFOP, double CodigoCredito);
bool ValidaPisCofinsPessoaFisica(const std::string& CST, double CodigoFornecedor);
// A release box's value edit: writable in the released colours when ticked,
// read-only in the computed colours when not. No box: nothing.
bool AjustaCampoLiberado(velta::ui::DBEdit& Edit, velta::ui::DBCheckBox* CheckBox);
// The ISS release box: usable only with a base and a rate above 0.
bool AjustaValorLiberado(velta::ui::DBEdit& EditBase, velta::ui::DBEdit& EditAliquota,
                         velta::ui::DBEdit& EditValor, velta::ui::DBCheckBox* CheckBox);
// The colours of a value edit: released (light yellow, black text) or
// computed (button face, grey text).
void CoresLiberado(velta::ui::DBEdit& Edit, bool liberado);
